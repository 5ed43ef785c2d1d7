/*
 * Turns the pause button, lost focus and the Escape key into the same pause request to the game
 * manager. Show subscribes to the view's click event and the timer's tick, and Hide removes both.
 */
#include "ui/hud/GameHudMediator.h"

#include "core/listeners/Action.h"
#include "core/timer/Timer.h"
#include "game/manager/GameManager.h"
#include "platform/input/Input.h"

namespace Game::UI::Hud {

using Game::Core::Action;

GameHudMediator::GameHudMediator() = default;

GameHudMediator::~GameHudMediator() = default;

void GameHudMediator::Injections(Injection::Fields& fields) {
    fields.Add(_gameManager);
    fields.Add(_timer);
}

void GameHudMediator::Show() {
    _view->PauseClicked.Add(Action<>::Of<&GameHudMediator::OnPauseClicked>(this));
    _timer->TICK.Add(Action<>::Of<&GameHudMediator::OnTICK>(this));
}

void GameHudMediator::Hide() {
    _view->PauseClicked.Remove(Action<>::Of<&GameHudMediator::OnPauseClicked>(this));
    _timer->TICK.Remove(Action<>::Of<&GameHudMediator::OnTICK>(this));
}

void GameHudMediator::OnPauseClicked() {
    _gameManager->FireGameBreak(GameBreakType::Pause);
}

void GameHudMediator::OnTICK() {
    const Engine::Input* input = Engine::Input::TryCurrent();
    // Without a current input there is nothing to poll, but the button still works.
    if (input == nullptr) return;
    // Both causes in one tick still make a single request.
    if (input->FocusLost() || input->GetKeyDown(Engine::KeyCode::Escape)) OnPauseClicked();
}

} // namespace Game::UI::Hud
