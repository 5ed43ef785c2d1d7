/*
 * Switches a view's whole game object on or off and turns frame calls off for views.
 */
#include "ui/hud/BaseHud.h"

#include "platform/scene/GameObject.h"

namespace Game::UI::Hud {

BaseHud::BaseHud() {
    SetReceivesFrameCalls(false);
}

void BaseHud::SetIsActive(bool value) {
    GetGameObject().SetActive(value);
}

} // namespace Game::UI::Hud
