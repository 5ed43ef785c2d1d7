#include "game/states/GameInitializeState.h"

#include "analytics/AnalyticManager.h"
#include "arena/units/ControllerHubUnits.h"
#include "audio/SoundModule.h"
#include "core/injection/Context.h"
#include "core/lifetime/DeferredDelete.h"
#include "core/states/GameStateManager.h"
#include "core/utilities/Log.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "game/states/GameMenuState.h"
#include "platform/storage/SettingsStore.h"

#include <fmt/format.h>

namespace Game::States {

GameInitializeState::GameInitializeState() = default;

GameInitializeState::~GameInitializeState() = default;

void GameInitializeState::Injections(Injection::Fields& fields) {
    fields.Add(_gameStateManager);
    fields.Add(_context);
    fields.Add(_analyticManager);
    fields.Add(_soundModule);
}

void GameInitializeState::Initialize() {
    // Entered again only by a reload's new manager; anything older may still be referenced this frame.
    Core::DeferredDelete::Current().Park(std::move(_gameManager));
    Core::DeferredDelete::Current().Park(std::move(_config));

    _config = std::make_unique<Config::GameConfig>(Config::GameConfig::Load());
    _context->Install(_config.get());
    _gameManager = std::make_unique<GameManager>(_config.get(), _analyticManager);
    _gameManager->SetUnits(&ControllerHubUnits::Instance());
    _analyticManager->Initialize();
    _context->Install(_gameManager.get());
    _soundModule->Initialize(_gameManager.get());

    GameModel& model = _gameManager->Model;
    model.EnemyEscapedInHelicopterDefault = 1;
    model.EnemyEscapedInHelicopterTank = 0;
    const int blockSize = static_cast<int>(_config->GetValue(Config::GameParam::MaxLevelProgressCount));
    const int levels = _config->GetMaxLevelsCount();
    // A stage past the table (a finished table, or a saved number no play could reach) replays the
    // last block; later stage arithmetic then never meets the int range.
    if (levels > 0 && model.LevelIndex >= levels) {
        const int lastBlock = blockSize * ((levels - 1) / blockSize);
        Log::Warning(
            fmt::format("Saved model: LevelIndex {} is past the last of the {} levels; the run starts "
                        "at the last block (LevelIndex {})",
                        model.LevelIndex, levels, lastBlock));
        model.LevelIndex = lastBlock;
    }
    model.LevelIndex = blockSize * (model.LevelIndex / blockSize);
    // What could not be read is kept aside before the save below writes over it.
    model.KeepUnreadableSavedText(Engine::SettingsStore::Current());
    model.Save();

    // A fresh object, not the cached one: the manager keeps it until it is left.
    _gameStateManager->SwitchToState(std::make_unique<GameMenuState>());
}

} // namespace Game::States
