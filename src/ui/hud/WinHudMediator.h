#pragma once
// Drives the end screen of a block or a run: after a delay in game time (1 s after a win, at once
// after a loss) it shows the win or the lose panel with its buttons and message; until then the
// view stays hidden, and a screen hidden earlier never shows. Each button asks the play state in
// charge for what it says (GAME_WIN with Next, Restart or Home).
//
// The play state has told the publisher how the game ended; this screen tells it when the next
// one starts: after Next and Restart, with the block number as it stands once the button was
// handled (so a Next that opened a new block reports the new block). Home starts nothing: the
// menu's Play does.
#include "core/timer/TimerDelayer.h"
#include "game/manager/GameEnums.h"
#include "ui/Mediator.h"
#include "ui/hud/WinHudView.h"

#include <string>

namespace Game {
class GameManager;
}
namespace Game::Config {
class GameConfig;
}
namespace Game::Core {
class Timer;
}

namespace Game::UI::Hud {

class WinHudMediator : public Game::Core::UI::Mediator<WinHudView> {
public:
    WinHudMediator(float timeToShot, bool isWin);
    ~WinHudMediator() override;

    const std::string kCompleteText;
    const std::string kHelicopterEscaped;

protected:
    void Show() override;
    void Hide() override;
    void Injections(Injection::Fields& fields) override;

private:
    void OnTICK();
    void OnWinHudResult(GameWinType type);
    int BlockNumber() const;

    GameManager* _gameManager = nullptr;
    Core::Timer* _timer = nullptr;
    Config::GameConfig* _config = nullptr;
    bool _isWin;
    float _timeToShot;
    Utilities::TimerDelayer _timerDelayer;
};

} // namespace Game::UI::Hud
