#pragma once
// The base of the two play states (arena and mini-game). A play state hosts an ordered list of
// level modules: AddModule creates one (with its view, found on the level view's object), appends
// it, injects it and initialises it, so a module may rely on every module added before it.
// Modules removed or disposed are parked in DeferredDelete, never freed on the spot: a module is
// often removed from inside one of its own handlers.
#include "core/injection/Injector.h"
#include "core/lifetime/DeferredDelete.h"
#include "core/modules/Module.h"
#include "core/states/GameState.h"
#include "platform/base/Assert.h"
#include "platform/scene/GameObject.h"
#include "ui/GameView.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Game::States {

class BaseGamePlayState : public GameState {
public:
    BaseGamePlayState();
    ~BaseGamePlayState() override;

    void Initialize() override {}
    void Dispose() override {}

    // Disposes and removes every hosted module that is a T, the last one first.
    template <class T>
    void RemoveModule() {
        for (std::size_t i = _levelModules.size(); i-- > 0;) {
            if (i >= _levelModules.size()) continue; // a Dispose removed modules itself
            Level::Module<>* module = _levelModules[i].get();
            if (dynamic_cast<T*>(module) == nullptr) continue;
            module->Dispose();
            // Found again: its Dispose may have changed the list.
            for (auto it = _levelModules.begin(); it != _levelModules.end(); ++it) {
                if (it->get() != module) continue;
                Core::DeferredDelete::Current().Park(std::move(*it));
                _levelModules.erase(it);
                break;
            }
        }
    }

    // The first hosted module that is a T, or null.
    template <class T>
    T* FindModule() const {
        for (const auto& module : _levelModules)
            if (auto* found = dynamic_cast<T*>(module.get())) return found;
        return nullptr;
    }

protected:
    // A module with a view: T is constructed with the TView component of the level view's object.
    template <class T, class TView>
    T* AddModule() {
        Engine::Ensure(_gameView != nullptr && _gameView->LevelObject() != nullptr,
                       "BaseGamePlayState::AddModule(): the game view has no level object");
        TView* view = _gameView->LevelObject()->GetComponent<TView>();
        Engine::Ensure(view != nullptr,
                       "BaseGamePlayState::AddModule(): the level object has no view for the module");
        return Host(std::make_unique<T>(view));
    }
    template <class T>
    T* AddModule() {
        return Host(std::make_unique<T>());
    }

    // Disposes every module in the order they were added, then empties the list.
    void DisposeLevelModules();

    const std::vector<std::unique_ptr<Level::Module<>>>& LevelModules() const { return _levelModules; }

    void Injections(Injection::Fields& fields) override;

    Injection::Injector* _injector = nullptr;
    UI::GameView* _gameView = nullptr;

private:
    template <class T>
    T* Host(std::unique_ptr<T> module) {
        Engine::Ensure(_injector != nullptr,
                       "BaseGamePlayState::AddModule(): the state has not been injected");
        T* raw = module.get();
        _levelModules.push_back(std::move(module));
        _injector->Inject(raw);
        raw->Initialize();
        return raw;
    }

    std::vector<std::unique_ptr<Level::Module<>>> _levelModules;
};

} // namespace Game::States
