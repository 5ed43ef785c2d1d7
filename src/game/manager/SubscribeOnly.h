#pragma once
// An event as seen from outside its owner when only the owner may raise it: subscribe and
// unsubscribe, nothing else.
#include "core/listeners/Event.h"

namespace Game {

template <class... Args>
class SubscribeOnly {
public:
    explicit SubscribeOnly(Core::Event<Args...>& event) : _event(event) {}
    SubscribeOnly(const SubscribeOnly&) = delete;
    SubscribeOnly& operator=(const SubscribeOnly&) = delete;

    void Add(Core::Action<Args...> handler) { _event.Add(handler); }
    void Remove(Core::Action<Args...> handler) { _event.Remove(handler); }
    int Count() const { return _event.Count(); }

private:
    Core::Event<Args...>& _event;
};

} // namespace Game
