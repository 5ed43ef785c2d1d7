#pragma once
// Thrown when a context has nothing installed under a type that is asked for. Nothing in the game
// catches it: a missing service is a wiring mistake that stops start-up.
#include <stdexcept>
#include <string>

namespace Injection {

class NotFoundError : public std::runtime_error {
public:
    explicit NotFoundError(const std::string& typeName)
        : std::runtime_error("Injection: nothing is installed for type " + typeName), _typeName(typeName) {}
    const std::string& MissingType() const { return _typeName; }

private:
    std::string _typeName;
};

} // namespace Injection
