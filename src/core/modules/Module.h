#pragma once
// A level module: one self-contained piece of level logic (waves, bullets, hints, ...) owned by a
// play state, which creates it, injects it, initialises it, and disposes it when the play ends or
// the module is removed. Module<> is the plain base; Module<TView> also holds its view, a
// component on the level view's object:
//
//     class WaveModule : public Game::Level::Module<WaveModuleView> {
//     public:
//         explicit WaveModule(WaveModuleView* view) : Module(view) {}
//         ...
//     };
#include "core/injection/IDisposable.h"
#include "core/injection/Injectable.h"

namespace Game::Level {

template <class TView = void>
class Module;

template <>
class Module<void> : public Injection::IDisposable, public Injection::Injectable {
public:
    ~Module() override = default;
    virtual void Initialize() = 0;
    void Dispose() override = 0;

protected:
    Module() = default;
};

template <class TView>
class Module : public Module<void> {
public:
    using View = TView;

protected:
    explicit Module(TView* view) : _view(view) {}

    TView* _view;
};

} // namespace Game::Level
