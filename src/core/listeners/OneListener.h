#pragma once
// The listener list of handlers taking zero to four arguments: OneListener<> for the clock's
// events, OneListener<GameState*> for CHANGE_STATE, and so on. Only Invoke is added to the base;
// owners expose the base (Add, Remove) and keep Invoke to themselves.
#include "core/listeners/Action.h"
#include "core/listeners/BaseOneListener.h"

namespace Game::Core {

template <class... Args>
class OneListener : public BaseOneListener<Action<Args...>> {
    static_assert(sizeof...(Args) <= 4, "OneListener takes at most four arguments");

public:
    void Invoke(Args... args) { this->InvokeSlots(args...); }
};

} // namespace Game::Core
