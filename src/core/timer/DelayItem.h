#pragma once
// One pending action of a TimerDelayer: the game time after which it is due, the handler and the
// arguments to pass it, stored with their own types.
#include "core/listeners/Action.h"

#include <tuple>
#include <type_traits>
#include <utility>

namespace Game::Utilities {

class IDelayItem {
public:
    virtual ~IDelayItem() = default;
    float ActionTime() const { return _actionTime; }
    // Runs the action if it is set.
    virtual void SafeInvoke() = 0;

protected:
    // Due after the engine's current game time plus `delay`.
    explicit IDelayItem(float delay);

private:
    float _actionTime;
};

template <class... Args>
class DelayItem final : public IDelayItem {
    static_assert(sizeof...(Args) <= 3, "DelayItem takes at most three arguments");

public:
    template <class... Values>
    DelayItem(float delay, Core::Action<Args...> action, Values&&... values)
        : IDelayItem(delay), _action(action), _arguments(std::forward<Values>(values)...) {}

    void SafeInvoke() override {
        if (_action) std::apply([this](auto&... a) { _action(a...); }, _arguments);
    }

private:
    Core::Action<Args...> _action;
    std::tuple<std::decay_t<Args>...> _arguments;
};

// Any other callable, for example a lambda that captures what it needs.
template <class F>
class CallbackDelayItem final : public IDelayItem {
public:
    CallbackDelayItem(float delay, F callback) : IDelayItem(delay), _callback(std::move(callback)) {}
    void SafeInvoke() override { _callback(); }

private:
    F _callback;
};

} // namespace Game::Utilities
