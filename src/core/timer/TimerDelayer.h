#pragma once
// Actions run after a delay in the engine's scaled game time (slow motion slows them, a time scale
// of 0 holds them). Each owner keeps its own delayer, advances it from its own TICK handler and
// resets it when it is disposed, so nothing pending outlives the owner's active life:
//
//     void Initialize() { _timer->TICK.Add(Action<>::Of<&MyModule::OnTICK>(this)); }
//     void OnTICK() { _delayer.Tick(); }
//     void Dispose() { _timer->TICK.Remove(Action<>::Of<&MyModule::OnTICK>(this)); _delayer.Reset(); }
//
// An item is due once game time is strictly past its time, so a delay of 0 runs on a later frame.
// Items are removed before their action runs, so an action may delay more actions or reset the
// delayer.
#include "core/listeners/Action.h"
#include "core/timer/DelayItem.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace Game::Utilities {

class TimerDelayer {
public:
    TimerDelayer();
    ~TimerDelayer();
    TimerDelayer(const TimerDelayer&) = delete;
    TimerDelayer& operator=(const TimerDelayer&) = delete;

    void DelayAction(float delay, Core::Action<> action) {
        Append(std::make_unique<DelayItem<>>(delay, action));
    }
    template <class T>
    void DelayAction(float delay, Core::Action<T> action, std::type_identity_t<T> arg0) {
        Append(std::make_unique<DelayItem<T>>(delay, action, std::forward<T>(arg0)));
    }
    template <class T1, class T2>
    void DelayAction(float delay, Core::Action<T1, T2> action, std::type_identity_t<T1> arg0,
                     std::type_identity_t<T2> arg1) {
        Append(std::make_unique<DelayItem<T1, T2>>(delay, action, std::forward<T1>(arg0),
                                                   std::forward<T2>(arg1)));
    }
    template <class T1, class T2, class T3>
    void DelayAction(float delay, Core::Action<T1, T2, T3> action, std::type_identity_t<T1> arg0,
                     std::type_identity_t<T2> arg1, std::type_identity_t<T3> arg2) {
        Append(std::make_unique<DelayItem<T1, T2, T3>>(delay, action, std::forward<T1>(arg0),
                                                       std::forward<T2>(arg1), std::forward<T3>(arg2)));
    }
    // Any other callable taking no arguments (a lambda with captures).
    template <class F>
    requires(std::is_invocable_v<F&> &&
             !std::is_convertible_v<F, Core::Action<>>) void DelayAction(float delay, F callback) {
        Append(std::make_unique<CallbackDelayItem<std::decay_t<F>>>(delay, std::move(callback)));
    }

    // Runs the due items in the order they were added; true while items remain pending.
    bool Tick();
    // Drops every pending item without running it.
    void Reset();
    void Dispose() { Reset(); }

    int Count() const { return static_cast<int>(_items.size()); }

private:
    void Append(std::unique_ptr<IDelayItem> item) { _items.push_back(std::move(item)); }

    std::vector<std::unique_ptr<IDelayItem>> _items;
};

} // namespace Game::Utilities
