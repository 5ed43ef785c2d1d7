/*
 * Chooses the end message as the screen comes up and hands it to the view through a delayed
 * action. The delay advances only through OnTICK, so the subscription to the timer must last as
 * long as the wait. Button results go to the game manager first and then, unless the player goes
 * home, to the publisher.
 */
#include "ui/hud/WinHudMediator.h"

#include "arena/helicopter/HelicopterController.h"
#include "core/listeners/Action.h"
#include "core/timer/Timer.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "platform/services/VTManager.h"

#include <string_view>

namespace Game::UI::Hud {

using Game::Core::Action;

WinHudMediator::WinHudMediator(float timeToShot, bool isWin)
    : kCompleteText("Level {0} \n Completed!"),
      kHelicopterEscaped("Backup helicopter has escaped!\nLevel completed!"), _isWin(isWin),
      _timeToShot(timeToShot) {}

WinHudMediator::~WinHudMediator() = default;

void WinHudMediator::Injections(Injection::Fields& fields) {
    fields.Add(_gameManager);
    fields.Add(_timer);
    fields.Add(_config);
}

int WinHudMediator::BlockNumber() const {
    const int blockSize = _config->GetIntValue(Config::GameParam::MaxLevelProgressCount);
    // With blocks of 5, index 4 is block 1 and index 5 is block 2. The index is read on every call
    // because handling a button may change it.
    return _gameManager->Model.LevelIndex / blockSize + 1;
}

void WinHudMediator::Show() {
    _view->SetIsActive(false);
    const HelicopterController* helicopter = _gameManager->Helicopter;
    // A missing helicopter counts as not destroyed, so it takes the escaped message.
    const bool destroyed = helicopter != nullptr && helicopter->IsDestroy();
    std::string text = kHelicopterEscaped;
    if (destroyed) {
        constexpr std::string_view kPlace = "{0}";
        text = kCompleteText;
        text.replace(text.find(kPlace), kPlace.size(), std::to_string(BlockNumber()));
    }
    WinHudView* view = _view;
    const bool isWin = _isWin;
    // The action runs after Show has returned, so the message and flags are captured by value; a
    // reference to these locals would dangle.
    _timerDelayer.DelayAction(_timeToShot,
                              [view, isWin, destroyed, text] { view->SetData(isWin, !destroyed, text); });
    _timer->TICK.Add(Action<>::Of<&WinHudMediator::OnTICK>(this));
    _view->WIN_HUD_RESULT.Add(Action<GameWinType>::Of<&WinHudMediator::OnWinHudResult>(this));
}

void WinHudMediator::Hide() {
    _timer->TICK.Remove(Action<>::Of<&WinHudMediator::OnTICK>(this));
    _view->WIN_HUD_RESULT.Remove(Action<GameWinType>::Of<&WinHudMediator::OnWinHudResult>(this));
    _timerDelayer.Dispose();
}

void WinHudMediator::OnTICK() {
    _timerDelayer.Tick();
}

void WinHudMediator::OnWinHudResult(GameWinType type) {
    _gameManager->FireGameWin(type);
    if (type == GameWinType::Home) return;
    Engine::VTManager::Current().OnGameStarted(BlockNumber());
}

} // namespace Game::UI::Hud
