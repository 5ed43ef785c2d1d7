/*
 * Joins a mediator to its scene view for one showing and parts them again. Open injects the
 * mediator, finds the view by exact type, then mediates and shows; Close hides before it
 * unmediates, because hiding still uses the view. Closed mediators are handed to the
 * deferred-delete queue instead of being destroyed in place.
 */
#include "ui/HudManager.h"

#include "core/lifetime/DeferredDelete.h"
#include "platform/base/Assert.h"
#include "ui/GameView.h"

#include <typeinfo>

namespace Game::Managers {

HudManager::HudManager() = default;

HudManager::~HudManager() = default;

void HudManager::Injections(Injection::Fields& fields) {
    fields.Add(_gameView);
    fields.Add(_injector);
}

void HudManager::Open(Mediator& mediator) {
    Engine::Ensure(_injector != nullptr && _gameView != nullptr,
                   "HudManager::Show(): the manager has not been injected");
    _injector->Inject(&mediator);
    UI::Hud::IHud* view = nullptr;
    for (UI::Hud::IHud* hud : _gameView->AllHuds()) {
        if (std::type_index(typeid(*hud)) == mediator.ViewType()) {
            view = hud;
            break;
        }
    }
    // If no view matched, this passes null: Mediate accepts it and the Ensure in InternalShow then
    // reports it.
    mediator.Mediate(view);
    mediator.InternalShow();
}

void HudManager::Close(Mediator& mediator) {
    mediator.InternalHide();
    mediator.Unmediate();
}

void HudManager::HideSingle() {
    if (!_openedHud) return;
    // Taken out first: a Hide that shows another single HUD must not see this one as open.
    std::unique_ptr<Mediator> mediator = std::move(_openedHud);
    Close(*mediator);
    Core::DeferredDelete::Current().Park(std::move(mediator));
}

void HudManager::RemoveAdditional(Mediator* mediator) {
    for (auto it = _additionalHuds.begin(); it != _additionalHuds.end(); ++it) {
        if (it->get() != mediator) continue;
        Core::DeferredDelete::Current().Park(std::move(*it));
        // Only the emptied slot is erased. The return matters, since erase invalidates the
        // iterator.
        _additionalHuds.erase(it);
        return;
    }
}

} // namespace Game::Managers
