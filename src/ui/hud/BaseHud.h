#pragma once
// The base of every HUD view: a scene component placed in the scene in advance and only ever
// activated and deactivated. Each view says what it does when it is shown (its enable hook,
// typically wiring its buttons) and hidden (its disable hook, removing every listener it added).
// Views only raise events; their mediators decide what the events mean.
#include "platform/scene/Component.h"
#include "ui/hud/IHud.h"

namespace Game::UI::Hud {

class BaseHud : public Engine::Component, public IHud {
public:
    // Activates or deactivates the view's object; the enable and disable hooks follow from it.
    void SetIsActive(bool value) override;
    void OnEnable() override = 0;
    void OnDisable() override = 0;

protected:
    BaseHud();
    BaseHud(const BaseHud& other) : Engine::Component(other) {}
};

} // namespace Game::UI::Hud
