#pragma once
// Drives the HUD shown during play: its pause button asks the play state for a pause (GAME_BREAK
// with Pause). A player on a phone also pauses by leaving the game: while this HUD is up, the window
// losing focus or being minimised, and the Escape key (a phone's back button), press the button
// for them. The loop keeps running in the background, so the next clock tick sees it.
#include "ui/Mediator.h"
#include "ui/hud/GameHudView.h"

namespace Game {
class GameManager;
}
namespace Game::Core {
class Timer;
}

namespace Game::UI::Hud {

class GameHudMediator : public Game::Core::UI::Mediator<GameHudView> {
public:
    GameHudMediator();
    ~GameHudMediator() override;

protected:
    void Show() override;
    void Hide() override;
    void Injections(Injection::Fields& fields) override;

private:
    void OnPauseClicked();
    void OnTICK();

    GameManager* _gameManager = nullptr;
    Core::Timer* _timer = nullptr;
};

} // namespace Game::UI::Hud
