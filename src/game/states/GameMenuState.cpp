/*
 * Connects the play button of the start screen with the switch into the arena. Initialize shows
 * the HUD and starts listening, OnPlayClicked reads the hub's model for its two reports and then
 * switches state, and Dispose undoes what Initialize did. The injected pointers have to be filled
 * before Initialize runs, since it uses them unchecked.
 */
#include "game/states/GameMenuState.h"

#include "analytics/AnalyticManager.h"
#include "core/listeners/Action.h"
#include "core/states/GameStateManager.h"
#include "game/GameStartBehaviour.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "game/states/GamePlayState.h"
#include "platform/services/VTManager.h"
#include "ui/HudManager.h"
#include "ui/hud/MenuHudMediator.h"

#include <string>

namespace Game::States {

using Game::Core::Action;

GameMenuState::GameMenuState() = default;

GameMenuState::~GameMenuState() = default;

void GameMenuState::Injections(Injection::Fields& fields) {
    fields.Add(_gameStateManager);
    fields.Add(_hudManager);
    fields.Add(_gameStartBehaviour);
    fields.Add(_gameManager);
    fields.Add(_analyticManager);
    fields.Add(_config);
}

void GameMenuState::Initialize() {
    _menu = _hudManager->ShowSingle<UI::Hud::MenuHudMediator>();
    _menu->View()->PlayClicked.Add(Action<>::Of<&GameMenuState::OnPlayClicked>(this));
    // Start-up clears the flag, so this only happens if a fast start is ever offered.
    if (_gameStartBehaviour->IsFastStart) OnPlayClicked();
}

void GameMenuState::OnPlayClicked() {
    const GameModel& model = _gameManager->Model;
    const bool boy = model.PlayerSkin == Config::GameParam::PlayerMenSet;
    _analyticManager->EventPlayerType(std::string(boy ? kBoy : kGirl), model.LevelIndex + 1);
    const int blockSize = static_cast<int>(_config->GetValue(Config::GameParam::MaxLevelProgressCount));
    // Integer division gives the block and the added 1 makes it count from 1: with blocks of 5
    // stages, index 7 gives 7 / 5 + 1 = 2.
    Engine::VTManager::Current().OnGameStarted(model.LevelIndex / blockSize + 1);
    _gameStateManager->SwitchToState<GamePlayState>();
}

void GameMenuState::Dispose() {
    // A null menu means nothing is shown or subscribed, so a second Dispose does nothing.
    if (!_menu) return;
    _menu->View()->PlayClicked.Remove(Action<>::Of<&GameMenuState::OnPlayClicked>(this));
    _hudManager->HideSingle();
    _menu = nullptr;
}

} // namespace Game::States
