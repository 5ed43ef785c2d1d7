#pragma once
// Errors of the tuning tables. Load-time errors name the resource and the place (row and cell, or
// the parameter); main() prints the message and stops with exit code 3. The parameter errors are
// what reading a parameter throws later; nothing in the game catches them.
#include "platform/base/DataError.h"

#include <string>

namespace Game::Config {

class TableError : public Engine::DataError {
public:
    using Engine::DataError::DataError;
};

// Reading a parameter the table did not name. The message is the member's name ("MaxEscaped").
class ParameterNotFound : public TableError {
public:
    using TableError::TableError;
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
