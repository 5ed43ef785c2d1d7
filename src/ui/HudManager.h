#pragma once
// Shows and hides the HUDs. One HUD at a time is the single HUD (showing another replaces it) and
// any number of additional HUDs are shown beside it. Every show creates a new mediator with the
// given constructor arguments, injects it from the root context and mediates the scene's view of
// the mediator's exact view type:
//
//     _menu = _hudManager->ShowSingle<MenuHudMediator>();
//     _hudManager->ShowAdditional<EscapeEnemyHudMediator>(Position::Left);
//     _hudManager->HideAdditional<EscapeEnemyHudMediator>();
//
// A hidden mediator is freed at the end of the frame, never on the spot: it is often hidden from
// inside its own button handler.
#include "core/injection/Injectable.h"
#include "core/injection/Injector.h"
#include "ui/Mediator.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Game::UI {
class GameView;
}

namespace Game::Managers {

class HudManager : public Injection::Injectable {
public:
    using Mediator = Game::Core::UI::Mediator<>;

    HudManager();
    ~HudManager() override;
    HudManager(const HudManager&) = delete;
    HudManager& operator=(const HudManager&) = delete;

    template <class T, class... Args>
    T* ShowSingle(Args&&... args) {
        if (_openedHud) HideSingle();
        auto mediator = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = mediator.get();
        _openedHud = std::move(mediator);
        Open(*raw);
        return raw;
    }

    template <class T, class... Args>
    T* ShowAdditional(Args&&... args) {
        auto mediator = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = mediator.get();
        Open(*raw);
        _additionalHuds.push_back(std::move(mediator));
        return raw;
    }

    void HideSingle();

    // Hides every additional HUD whose mediator is a T, the last shown first.
    template <class T>
    void HideAdditional() {
        for (std::size_t i = _additionalHuds.size(); i-- > 0;) {
            if (i >= _additionalHuds.size()) continue; // a Hide hid others itself
            Mediator* mediator = _additionalHuds[i].get();
            if (dynamic_cast<T*>(mediator) == nullptr) continue;
            Close(*mediator);
            RemoveAdditional(mediator);
        }
    }

    Mediator* OpenedHud() const { return _openedHud.get(); }
    std::size_t AdditionalCount() const { return _additionalHuds.size(); }

protected:
    void Injections(Injection::Fields& fields) override;

private:
    // Inject, mediate the first view of the exact view type, show.
    void Open(Mediator& mediator);
    static void Close(Mediator& mediator);
    void RemoveAdditional(Mediator* mediator);

    UI::GameView* _gameView = nullptr;
    Injection::Injector* _injector = nullptr;
    std::unique_ptr<Mediator> _openedHud;
    std::vector<std::unique_ptr<Mediator>> _additionalHuds;
};

} // namespace Game::Managers
