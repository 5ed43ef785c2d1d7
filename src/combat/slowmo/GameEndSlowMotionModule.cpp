/*
 * Sits between the slow-motion detector and the game model: a requested scale is applied at once
 * and arms a skip, and the tick handler waits for the tap that uses it up. The two handlers share
 * only the _isSkip flag.
 */
#include "combat/slowmo/GameEndSlowMotionModule.h"

#include "combat/slowmo/SlowMoDetectionManager.h"
#include "combat/slowmo/SlowMoSkip.h"
#include "core/listeners/Action.h"
#include "core/timer/Timer.h"
#include "game/manager/GameManager.h"
#include "ui/InputManager.h"

namespace Game::Modules {

GameEndSlowMotionModule::GameEndSlowMotionModule() = default;

GameEndSlowMotionModule::~GameEndSlowMotionModule() = default;

void GameEndSlowMotionModule::Injections(Injection::Fields& fields) {
    fields.Add(_gameManager);
    fields.Add(_timer);
    fields.Add(_slowMoDetectionManager);
    fields.Add(_inputManager);
}

void GameEndSlowMotionModule::Initialize() {
    _slowMoDetectionManager->SCENE_SLOW_MOTION.Add(
        Core::Action<float>::Of<&GameEndSlowMotionModule::OnScene>(this));
    _timer->TICK.Add(Core::Action<>::Of<&GameEndSlowMotionModule::OnTICK>(this));
    _subscribed = true;
}

void GameEndSlowMotionModule::Dispose() {
    // Makes a repeated Dispose, or one without Initialize, do nothing.
    if (!_subscribed) return;
    _slowMoDetectionManager->SCENE_SLOW_MOTION.Remove(
        Core::Action<float>::Of<&GameEndSlowMotionModule::OnScene>(this));
    _timer->TICK.Remove(Core::Action<>::Of<&GameEndSlowMotionModule::OnTICK>(this));
    _subscribed = false;
}

void GameEndSlowMotionModule::OnScene(float timeScale) {
    _gameManager->Model.SetTimeScaleWithSave(timeScale);
    // Armed by every request, even one for a scale of 1.
    _isSkip = true;
}

void GameEndSlowMotionModule::OnTICK() {
    // The tap is tested only while a skip is armed, so at other times this handler leaves the time
    // scale alone.
    if (!_isSkip || !SlowMoSkip::IsTapped(*_inputManager)) return;
    _gameManager->Model.SetTimeScaleWithSave(kDefaultTimeScale);
    _isSkip = false;
}

} // namespace Game::Modules
