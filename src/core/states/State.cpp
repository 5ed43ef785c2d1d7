/*
 * Works out a state's type name on demand and caches it.
 */
#include "core/states/State.h"

#include "core/injection/TypeName.h"

#include <typeinfo>

namespace Game::Core {

State::~State() = default;

const std::string& State::TypeName() const {
    // The dynamic type is complete only after construction; an earlier call would cache a base's
    // name.
    if (_typeName.empty()) _typeName = Injection::DottedTypeName(typeid(*this));
    return _typeName;
}

} // namespace Game::Core
