/*
 * Turns each ADD_NEW_ROCKET event into a pooled view paired with a controller, and takes the pair
 * apart when it is done. Controllers never remove themselves: they set IsDestroy, and the tick
 * handler polls it. The same tick returns input after the starting delay. Initialize and Dispose
 * mirror each other in their subscriptions, and the injected fields have to be filled before
 * either runs.
 */
#include "combat/rockets/RocketsModule.h"

#include "combat/rockets/RocketController.h"

#include "analytics/AnalyticManager.h"
#include "combat/rockets/RocketView.h"
#include "combat/rockets/RocketsModuleView.h"
#include "combat/slowmo/SlowMoDetectionManager.h"
#include "core/lifetime/DeferredDelete.h"
#include "core/timer/Timer.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"
#include "ui/GameView.h"
#include "ui/HudManager.h"
#include "ui/InputManager.h"

#include <algorithm>

namespace Game::Modules {

using Config::GameParam;

RocketsModule::RocketsModule(RocketsModuleView* view) : Module(view) {}

RocketsModule::~RocketsModule() = default;

void RocketsModule::Injections(Injection::Fields& fields) {
    fields.Add(_timer);
    fields.Add(_gameView);
    fields.Add(_hudManager);
    fields.Add(_config);
    fields.Add(_gameManager);
    fields.Add(_inputManager);
    fields.Add(_slowMoDetectionManager);
    fields.Add(_analyticManager);
}

void RocketsModule::Initialize() {
    // Real time: a clock frozen before this (a tutorial waiting for a tap) must not keep input off.
    _inputAt = Engine::Clock::Current().UnscaledTime() + kInputDelay;
    _inputPending = true;
    _rocketControllers.clear();
    _gameManager->ADD_NEW_ROCKET.Add(
        Core::Action<Engine::Vector3, Engine::Ray, Engine::Vector2>::Of<&RocketsModule::AddNewRocket>(this));
    _timer->TICK.Add(Core::Action<>::Of<&RocketsModule::TimerOnTICK>(this));
}

void RocketsModule::AddNewRocket(Engine::Vector3 muzzle, Engine::Ray ray, Engine::Vector2 screenPosition) {
    RocketView* view = _view->Get<RocketView>();
    // With no view from the pool the shot is dropped and no controller is made.
    if (view == nullptr) return;
    view->Speed = _config->GetValue(GameParam::RocketSpeed);
    Engine::Transform& transform = view->GetTransform();
    transform.SetLocalPosition(muzzle);
    // LookAt takes a point, so the direction is added to the muzzle. The small lift tilts a level
    // ray of length 1 up by about 1.6 degrees.
    transform.LookAt(muzzle + ray.direction + Engine::Vector3::Up() * kOffsetY);
    view->GetGameObject().SetActive(true);
    // A reused view may still hold the trail of its last flight, which would be drawn across to
    // the new muzzle.
    if (view->Trail() != nullptr) view->Trail()->Clear();
    // Built last because the constructor decides the hit at once and may turn the view to the
    // helicopter; placing the view afterwards would undo that.
    _rocketControllers.push_back(std::make_unique<RocketController>(
        view, _gameView, _config, _gameManager, _hudManager, _analyticManager, _inputManager, _timer,
        screenPosition, _slowMoDetectionManager));
}

void RocketsModule::RestoreInput() {
    // Cleared even if a kill-cam blocks the return of input, so this runs once per Initialize.
    _inputPending = false;
    // A kill-cam keeps input off until the helicopter is down.
    const bool killCam = std::any_of(_rocketControllers.begin(), _rocketControllers.end(),
                                     [](const auto& rocket) { return rocket->IsKillCam(); });
    if (!killCam) _inputManager->SetActive(true);
}

void RocketsModule::TimerOnTICK() {
    if (_inputPending && Engine::Clock::Current().UnscaledTime() >= _inputAt) RestoreInput();
    // Goes backwards because RemoveRocket erases: taking out index 1 of three moves only the entry
    // at 2, which has been visited.
    for (std::size_t i = _rocketControllers.size(); i-- > 0;) {
        if (i >= _rocketControllers.size()) continue;
        if (_rocketControllers[i]->IsDestroy) RemoveRocket(i);
    }
}

void RocketsModule::RemoveRocket(std::size_t index) {
    RocketController* rocket = _rocketControllers[index].get();
    // Callbacks are cut first, so none can touch the view once it is back in the pool. The
    // controller is then parked, not deleted on the spot, and erase drops the emptied slot.
    rocket->Dispose();
    _view->Release(rocket->View());
    Core::DeferredDelete::Current().Park(std::move(_rocketControllers[index]));
    _rocketControllers.erase(_rocketControllers.begin() + static_cast<std::ptrdiff_t>(index));
}

void RocketsModule::Dispose() {
    _inputPending = false;
    _timer->TICK.Remove(Core::Action<>::Of<&RocketsModule::TimerOnTICK>(this));
    for (auto& rocket : _rocketControllers) {
        rocket->Dispose();
        Core::DeferredDelete::Current().Park(std::move(rocket));
    }
    _rocketControllers.clear();
    _gameManager->ADD_NEW_ROCKET.Remove(
        Core::Action<Engine::Vector3, Engine::Ray, Engine::Vector2>::Of<&RocketsModule::AddNewRocket>(this));
    // Comes after the controllers are disposed, when no tween or delay of theirs can still use a
    // view.
    _view->ReleaseAllInstances();
}

} // namespace Game::Modules
