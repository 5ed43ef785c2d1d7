#pragma once
// The first game state of a run. It loads the tuning tables and installs them, creates the event
// hub (which loads the saved model) and installs it, starts the analytics, moves the stage back to
// the start of its progress block (a run always starts there; a stage past the level table starts
// at the last block), keeps aside a saved text that was not read in full, saves the model and
// enters a new menu state. It owns the configuration and the hub for the rest of the run. A bad
// table stops here with a TableError.
#include "core/states/GameState.h"

#include <memory>

namespace Injection {
class Context;
}
namespace Game::Config {
class GameConfig;
}
namespace Game::Audio {
class SoundModule;
}
namespace Game::Managers::Analytic {
class AnalyticManager;
}

namespace Game {
class GameManager;
}

namespace Game::States {

class GameStateManager;

class GameInitializeState final : public GameState {
public:
    GameInitializeState();
    ~GameInitializeState() override;

    void Initialize() override;
    void Dispose() override {}

    GameManager* Hub() const { return _gameManager.get(); }
    Config::GameConfig* Config() const { return _config.get(); }

protected:
    void Injections(Injection::Fields& fields) override;

private:
    GameStateManager* _gameStateManager = nullptr;
    Injection::Context* _context = nullptr;
    Managers::Analytic::AnalyticManager* _analyticManager = nullptr;
    Audio::SoundModule* _soundModule = nullptr;

    std::unique_ptr<Config::GameConfig> _config;
    std::unique_ptr<GameManager> _gameManager;
};

} // namespace Game::States
