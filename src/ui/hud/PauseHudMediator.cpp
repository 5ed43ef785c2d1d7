#include "ui/hud/PauseHudMediator.h"

#include "core/listeners/Action.h"
#include "game/GameStartBehaviour.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "platform/services/VTManager.h"
#include "platform/time/Clock.h"

namespace Game::UI::Hud {

using Game::Core::Action;

PauseHudMediator::PauseHudMediator() = default;

PauseHudMediator::~PauseHudMediator() = default;

void PauseHudMediator::Injections(Injection::Fields& fields) {
    fields.Add(_gameManager);
    fields.Add(_gameStartBehaviour);
    fields.Add(_config);
}

void PauseHudMediator::Show() {
    _view->GameBreak.Add(Action<GameBreakType>::Of<&PauseHudMediator::OnGameBreak>(this));
    _gameStartBehaviour->SetEnabled(false);
    Engine::Clock& clock = Engine::Clock::Current();
    // Not the model's saved scale: a lesson freezes the game without saving its 0.
    _timeScaleToRestore = clock.TimeScale();
    clock.SetTimeScale(0.0f);
}

void PauseHudMediator::Hide() {
    _view->GameBreak.Remove(Action<GameBreakType>::Of<&PauseHudMediator::OnGameBreak>(this));
    _gameStartBehaviour->SetEnabled(true);
    Engine::Clock::Current().SetTimeScale(_timeScaleToRestore);
}

void PauseHudMediator::OnGameBreak(GameBreakType type) {
    const bool leaves = type == GameBreakType::Restart || type == GameBreakType::Exit;
    // The stage is left while this screen is still up: the menu must not come up slowed or frozen.
    if (leaves) _timeScaleToRestore = 1.0f;
    _gameManager->FireGameBreak(type);
    if (!leaves) return;
    Engine::VTManager& publisher = Engine::VTManager::Current();
    publisher.OnGameFinished(false, 0.0f);
    if (type == GameBreakType::Restart) {
        const int blockSize = _config->GetIntValue(Config::GameParam::MaxLevelProgressCount);
        publisher.OnGameStarted(_gameManager->Model.LevelIndex / blockSize + 1);
    }
}

} // namespace Game::UI::Hud
