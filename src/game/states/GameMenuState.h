#pragma once
// The menu: shows the start screen as the single HUD and waits for the play button. Play reports
// the player's skin ("boy" or "girl") to analytics and the block number to the publisher's
// service layer, then enters the arena play state. Entered once as a new object by the initialise
// state and later by type (home from the win screen, exit from the pause screen); each object
// listens to the play button only while it is the current state.
#include "core/states/GameState.h"

#include <string_view>

namespace Game {
class GameManager;
class GameStartBehaviour;
} // namespace Game
namespace Game::Config {
class GameConfig;
}
namespace Game::Managers {
class HudManager;
}
namespace Game::Managers::Analytic {
class AnalyticManager;
}
namespace Game::UI::Hud {
class MenuHudMediator;
}

namespace Game::States {

class GameStateManager;

class GameMenuState final : public GameState {
public:
    static constexpr std::string_view kBoy = "boy";
    static constexpr std::string_view kGirl = "girl";

    GameMenuState();
    ~GameMenuState() override;

    void Initialize() override;
    void Dispose() override;

    UI::Hud::MenuHudMediator* Menu() const { return _menu; }

protected:
    void Injections(Injection::Fields& fields) override;

private:
    void OnPlayClicked();

    GameStateManager* _gameStateManager = nullptr;
    Managers::HudManager* _hudManager = nullptr;
    GameStartBehaviour* _gameStartBehaviour = nullptr;
    GameManager* _gameManager = nullptr;
    Managers::Analytic::AnalyticManager* _analyticManager = nullptr;
    Config::GameConfig* _config = nullptr;
    UI::Hud::MenuHudMediator* _menu = nullptr;
};

} // namespace Game::States
