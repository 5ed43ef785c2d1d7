#pragma once
// Drives the pause screen, which freezes the game: while it is up the start-up component is
// disabled, so the frame clock raises nothing, and the time scale is 0. Its buttons still work,
// since the view's button handling does not depend on the clock. Each button asks the play state
// for what it says (GAME_BREAK with Continue, Restart or Exit); the play state hides this screen on
// the way.
//
// When the screen goes, the time scale that was running when it came is given back: slow motion
// goes on slowed, and a lesson that had frozen the game stays frozen until the player acts. A
// Restart or an Exit leaves the stage, so they give back normal speed instead.
//
// The publisher hears about what really happens: Restart ends the game unfinished and starts the
// block again, Exit ends it unfinished (the menu's Play starts the next one), Continue changes
// nothing for it.
#include "game/manager/GameEnums.h"
#include "ui/Mediator.h"
#include "ui/hud/PauseHudView.h"

namespace Game {
class GameManager;
class GameStartBehaviour;
} // namespace Game
namespace Game::Config {
class GameConfig;
}

namespace Game::UI::Hud {

class PauseHudMediator : public Game::Core::UI::Mediator<PauseHudView> {
public:
    PauseHudMediator();
    ~PauseHudMediator() override;

protected:
    void Show() override;
    void Hide() override;
    void Injections(Injection::Fields& fields) override;

private:
    void OnGameBreak(GameBreakType type);

    GameManager* _gameManager = nullptr;
    GameStartBehaviour* _gameStartBehaviour = nullptr;
    Config::GameConfig* _config = nullptr;
    float _timeScaleToRestore = 1.0f; // given back when the screen goes
};

} // namespace Game::UI::Hud
