#pragma once
// Errors of the tuning tables. Load-time errors name the resource and the place (row and cell, or
// the parameter); main() prints the message and stops with exit code 3. The parameter errors are
// what reading a parameter throws later; nothing in the game catches them.
#include "platform/base/DataError.h"

#include <string>
#include <utility>

namespace Game::Config {

class TableError : public Engine::DataError {
public:
    using Engine::DataError::DataError;
};

// Reading a parameter the table did not name. The message names the table's file and the
// parameter; Name() is the member's name alone ("MaxEscaped").
class ParameterNotFound : public TableError {
public:
    ParameterNotFound(const std::string& message, std::string name)
        : TableError(message), _name(std::move(name)) {}
    const std::string& Name() const { return _name; }

private:
    std::string _name;
};

// GetValue on a text that is not an en-US number.
class ParameterFormatError : public TableError {
public:
    using TableError::TableError;
};

// GetV3Value on a text that is not a vector, or GetValue on a value already read as a vector.
class ParameterCastError : public TableError {
public:
    using TableError::TableError;
};

} // namespace Game::Config
