#pragma once
// A state machine over states of type T. States are entered by type (one cached object per type,
// created on first use) or as an instance. Entering a state disposes the current one, logs
// "Change state <type>", initialises the new one and raises CHANGE_STATE with whatever state is
// current by then. A state may switch again from inside its own Initialize: the inner switch
// disposes it, and CHANGE_STATE is raised once by each switch, both times with the inner state.
//
// States left behind are never freed on the spot (one of them may be running the switch): the
// manager parks them in DeferredDelete.
#include "core/injection/IDisposable.h"
#include "core/injection/Injectable.h"
#include "core/injection/Injector.h"
#include "core/injection/TypeName.h"
#include "core/lifetime/DeferredDelete.h"
#include "core/listeners/OneListener.h"
#include "core/utilities/Log.h"
#include "platform/base/Assert.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

namespace Game::Core {

template <class T>
class StateManager : public Injection::IDisposable, public Injection::Injectable {
public:
    using Factory = std::unique_ptr<T> (*)();

    StateManager() { _statesMap.reserve(10); }
    ~StateManager() override = default;
    StateManager(const StateManager&) = delete;
    StateManager& operator=(const StateManager&) = delete;

    // Leaves the current state without entering another; the cache is emptied, so the next entry
    // by type creates a new object. CHANGE_STATE is not raised.
    void Dispose() override {
        if (_state) _state->Dispose();
        _state = nullptr;
        ParkOwned();
        for (auto& [type, state] : _statesMap) DeferredDelete::Current().Park(std::move(state));
        _statesMap.clear();
    }

    virtual T* Current() const { return _state; }

    // Enters the cached S, creating it on first use.
    template <class S>
    void SwitchToState() {
        RegisterState<S>();
        EnterCached(typeid(S), &Create<S>);
    }
    // Enters the cached state of a type known only at run time; the type must have been
    // registered (or entered by type before). Throws std::invalid_argument otherwise, leaving the
    // current state as it was.
    void SwitchToState(std::type_index type) {
        auto factory = _factories.find(type);
        if (factory == _factories.end() && !_statesMap.contains(type))
            throw std::invalid_argument("StateManager::SwitchToState(): no state of type " +
                                        Injection::TypeName(type) + " is registered");
        EnterCached(type, factory == _factories.end() ? nullptr : factory->second);
    }
    // Enters an instance its caller keeps alive; it is not cached.
    void SwitchToState(T* state) {
        _injector->Inject(state);
        ParkOwned();
        SetCurrent(state);
    }
    // Enters an instance the manager keeps until it has been left; it is not cached.
    void SwitchToState(std::unique_ptr<T> state) {
        T* raw = state.get();
        _injector->Inject(raw);
        ParkOwned();
        _ownedState = std::move(state);
        SetCurrent(raw);
    }

    // Lets SwitchToState(std::type_index) create S.
    template <class S>
    void RegisterState() {
        static_assert(std::is_base_of_v<T, S>,
                      "StateManager::RegisterState(): S is not a state of this manager");
        _factories.try_emplace(typeid(S), &Create<S>);
    }

protected:
    // The only way the current state changes.
    virtual void SetCurrent(T* state) {
        Engine::Ensure(state != nullptr, "StateManager::SetCurrent(): the state is null");
        if (_state) _state->Dispose();
        _state = state;
        if (Game::Log::IsLogsEnabled()) {
            // Built in place: units switch states every few frames.
            _logLine.assign("Change state ");
            _logLine += state->TypeName();
            Game::Log::Info(_logLine);
        }
        state->Initialize();
        _onChangeState.Invoke(_state);
    }

    void Injections(Injection::Fields& fields) override { fields.Add(_injector); }

    OneListener<T*> _onChangeState;
    Injection::Injector* _injector = nullptr;
    std::unordered_map<std::type_index, std::unique_ptr<T>> _statesMap;
    T* _state = nullptr;

private:
    template <class S>
    static std::unique_ptr<T> Create() {
        return std::make_unique<S>();
    }

    void EnterCached(std::type_index type, Factory factory) {
        Engine::Ensure(_injector != nullptr,
                       "StateManager::SwitchToState(): the manager has not been injected");
        auto it = _statesMap.find(type);
        if (it == _statesMap.end()) it = _statesMap.emplace(type, factory()).first;
        T* state = it->second.get();
        _injector->Inject(state);
        ParkOwned();
        SetCurrent(state);
    }

    // The uncached instance being left goes at a safe point: it may be the one running this switch.
    void ParkOwned() {
        if (_ownedState) DeferredDelete::Current().Park(std::move(_ownedState));
    }

    std::unordered_map<std::type_index, Factory> _factories;
    std::unique_ptr<T> _ownedState;
    std::string _logLine;

public:
    // Subscribe and unsubscribe only. Declared after the list it names.
    BaseOneListener<Action<T*>>& CHANGE_STATE = _onChangeState;
};

} // namespace Game::Core
