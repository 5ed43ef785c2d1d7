#pragma once
// What the HUD manager asks of a HUD view: to be shown or hidden.
namespace Game::UI::Hud {

class IHud {
public:
    virtual ~IHud() = default;
    // Write-only: activates or deactivates the view.
    virtual void SetIsActive(bool value) = 0;
};

} // namespace Game::UI::Hud
