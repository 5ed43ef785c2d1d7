#include "core/states/State.h"

#include "core/injection/TypeName.h"

#include <typeinfo>

namespace Game::Core {

State::~State() = default;

std::string State::TypeName() const {
    return Injection::DottedTypeName(typeid(*this));
}

} // namespace Game::Core
