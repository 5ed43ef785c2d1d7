#pragma once
// Raising a handler or an event only when it is set: the hub's and the units' events go through
// here, so an event nobody listens to costs one test.
#include "core/listeners/Action.h"
#include "core/listeners/Event.h"

#include <type_traits>

namespace Game::Core {

class ActionExtentions {
public:
    template <class... Args>
    static void SafeInvoke(const Action<Args...>& handler, std::type_identity_t<Args>... args) {
        static_assert(sizeof...(Args) <= 5, "SafeInvoke takes at most five arguments");
        if (handler) handler(args...);
    }

    template <class... Args>
    static void SafeInvoke(Event<Args...>& handler, std::type_identity_t<Args>... args) {
        static_assert(sizeof...(Args) <= 5, "SafeInvoke takes at most five arguments");
        handler.Invoke(args...);
    }
};

} // namespace Game::Core
