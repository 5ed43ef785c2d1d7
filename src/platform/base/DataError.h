#pragma once
// Bad data from outside the code (a table, a scene file, a saved file, a flag's value): the
// message names the file and the place. The program reports it and stops with exit code 3.
#include <stdexcept>
#include <string>

namespace Engine {

class DataError : public std::runtime_error {
public:
    explicit DataError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Engine
