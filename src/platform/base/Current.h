#pragma once
// The engine's per-run services (clock, scene, physics world, ...) are plain objects owned by the
// runner. Code that mirrors an engine's static API (game time, ray casts, the engine's random
// numbers) reaches the instance that is current for this run through Current<T>; a runner or a test
// makes an instance current for its lifetime with a Scope, so two runs never share state.
#include "platform/base/Assert.h"

namespace Engine {

template <class T>
class Current {
public:
    static T& Get() {
        Ensure(Slot() != nullptr, "Current::Get(): no instance is current (create the engine service first)");
        return *Slot();
    }
    static T* TryGet() { return Slot(); }

    // Makes `instance` current until the scope ends, then restores the previous one.
    class Scope {
    public:
        explicit Scope(T& instance) : _previous(Slot()) { Slot() = &instance; }
        ~Scope() { Slot() = _previous; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        T* _previous;
    };

private:
    static T*& Slot() {
        static T* instance = nullptr;
        return instance;
    }
};

} // namespace Engine
