/*
 * Moves the helicopter with tweens, through SetProgress along a path or directly on the transform
 * for the bobbing. The constructor runs Arrive, which either flies in and goes on through
 * OnArrived to StartIdle, or goes there at once; MoveHelicopterFromPoint later replaces the
 * bobbing with a flight outwards. Places come from the fog circle and the pedestal's angle, so fog
 * and level have to exist before construction. A flight and the bobbing must not overlap, as both
 * write the position.
 */
#include "arena/helicopter/HelicopterController.h"

#include "arena/fog/FogController.h"
#include "arena/fog/PedestalView.h"
#include "arena/helicopter/HelicopterView.h"
#include "arena/level/LevelView.h"
#include "arena/paths/Path.h"
#include "arena/units/PlayerController.h"
#include "arena/units/UnitView.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "platform/base/Assert.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"
#include "platform/tween/TweenManager.h"
#include "ui/GameView.h"

#include <algorithm>
#include <cmath>

namespace Game {

using Config::GameParam;

HelicopterController::HelicopterController(HelicopterView* view, Config::GameConfig* config,
                                           GameManager* gameManager, UI::GameView* gameView)
    : _view(view) {
    Engine::Ensure(view && config && gameManager && gameView,
                   "HelicopterController(): no view, configuration, game manager or game view");
    _speed = config->GetValue(GameParam::HelicopterSpeed);
    _isDestroy = false;
    SetVisibleHelicopter(false);
    _isHit = false;
    if (Engine::Transform* target = _view->TargetPoint()) target->SetLocalPosition(kStartPointPosition);
    _gameManager = gameManager;
    _gameView = gameView;
    _config = config;
    SetVisibleHelicopter(true);
    // Comes last because Arrive already reads the speed, the configuration, the game manager's fog
    // and the level object behind the game view.
    Arrive();
}

HelicopterController::~HelicopterController() = default;

Engine::Vector3 HelicopterController::Position() const {
    return _view->Position();
}

void HelicopterController::SetPosition(Engine::Vector3 position) {
    _view->SetPosition(position);
}

Engine::Vector3 HelicopterController::Rotation() const {
    return _view->Rotation();
}

void HelicopterController::SetRotation(Engine::Vector3 eulerAngles) {
    _view->SetRotation(eulerAngles);
}

Engine::Transform& HelicopterController::HelicopterTransform() const {
    return _view->GetTransform();
}

void HelicopterController::SetProgress(float progress) {
    if (progress == -1.0f) return;
    Engine::Ensure(_path != nullptr, "HelicopterController::SetProgress(): no path");
    const float distance = progress * _path->TotalDistance();
    SetPosition(_path->GetPosition(distance));
    const float target = kAngleOffset - _path->GetAngle(distance);
    const float current = Rotation().y;
    // The difference is brought into the range above -180 up to 180 so that the helicopter turns
    // the shorter way round: from 350 to 10 the -340 becomes 20, and from 10 to 200 the 190
    // becomes -170.
    float delta = std::fmod(target - current, 360.0f);
    if (delta < 0.0f) delta += 360.0f;
    if (delta > 180.0f) delta -= 360.0f;
    // A share of the remaining turn: a frame of 0.02 s covers a tenth of it. Without the clamp a
    // frame longer than 0.2 s would swing past the heading.
    const float step = Engine::Mathf::Clamp01(Engine::Clock::Current().DeltaTime() * kAngleLerpFactor);
    // The model lies on its x axis.
    SetRotation({-90.0f, current + delta * step, 0.0f});
    _progress = progress;
}

void HelicopterController::SetVisibleHelicopter(bool visible) {
    _view->GetGameObject().SetActive(visible);
}

float HelicopterController::SetPath(std::vector<Engine::Vector3> points) {
    _path = std::make_unique<Path>(std::move(points));
    // TweenProgress runs from the present Progress to 1, so after an earlier flight there would be
    // nothing left to travel without this reset.
    SetProgress(0.0f);
    return _path->TotalDistance() / _speed;
}

float HelicopterController::MoveHelicopterFromPoint() {
    _view->SetColliders(true);
    _gameManager->Model.SetTimeScaleWithSave(1.0f);

    std::vector<UnitController*>& enemies = _gameManager->Enemies;
    // Counting down and checking the index again keeps the access in range if stopping an enemy
    // takes entries out of the list.
    for (std::size_t i = enemies.size(); i-- > 0;) {
        if (i >= enemies.size()) continue;
        UnitController* enemy = enemies[i];
        enemy->View()->GetGameObject().SetActive(false);
        enemy->Stop();
    }

    // The bobbing and the turn after the arrival would fight the flight for the transform.
    Engine::TweenManager::Current().Kill(this);

    const float fogRadius = _gameManager->Fog->FogRadius();
    const Engine::Vector3 start = Position();
    const float height = start.y + kFlyOffClimb;
    // With a fog radius of 3 the last two points lie 6.01 and 27 from the fog centre. The hover
    // point is at 6, so the first leg is almost a pure climb, with 0.01 outwards to give it a
    // direction.
    const float time =
        SetPath({start, GetPositionOnRadius(fogRadius + kOffsetAfterFog + kOffsetToChangeHeight, height),
                 GetPositionOnRadius(fogRadius + kOffsetEscape, height)});
    TweenProgress(time, [](HelicopterController& self) {
        self._gameManager->FireLostGame();
        self.SetVisibleHelicopter(false);
    });
    return time;
}

void HelicopterController::StopHelicopter() {
    Engine::TweenManager::Current().Kill(this);
}

void HelicopterController::SetDefaultHeight() {
    // The bobbing would move the helicopter again on its next update, so it has to end first. The
    // position set next is the one StartIdle recorded, so that must have run before.
    Engine::TweenManager::Current().Kill(this);
    SetPosition(_defaultHeight);
    _view->SetBaseColor();
}

bool HelicopterController::IsHitted(const Engine::Collider* collider) {
    if (_isHit || collider == nullptr) return false;
    const std::string& name = collider->GetGameObject().Name();
    if (std::find(kHelicopterParts.begin(), kHelicopterParts.end(), name) == kHelicopterParts.end())
        return false;
    // Nothing here clears it again, so one controller reports one hit; a null collider or another
    // name does not use it up.
    _isHit = true;
    return true;
}

void HelicopterController::FireHit() {
    HELICOPTER_HIT.Invoke();
}

void HelicopterController::FireKill() {
    _isDestroy = true;
    HELICOPTER_KILLED.Invoke();
}

void HelicopterController::Dispose() {
    Engine::TweenManager::Current().Kill(this);
}

void HelicopterController::Arrive() {
    Engine::Ensure(_gameManager->Fog != nullptr, "HelicopterController(): the fog has to exist first");
    _view->SetColliders(false);
    const int count = _config->GetIntValue(GameParam::MaxLevelProgressCount);
    const float fogRadius = _gameManager->Fog->FogRadius();
    const Engine::Vector3 hover =
        GetPositionOnRadius(fogRadius + kOffsetAfterFog, _config->GetValue(GameParam::MinHelicopterHeight));

    // A block starts where the index divides evenly: with a count of 4, index 4 flies in and index
    // 5 is placed at once. A count of 0 always flies in, and testing it first avoids a division by
    // zero.
    if (count != 0 && _gameManager->Model.LevelIndex % count != 0) {
        SetPosition(hover);
        const float yaw = PedestalAngles() - kAngleOffset;
        SetRotation({-90.0f, yaw, Rotation().z});
        StartIdle();
        return;
    }

    const float time = SetPath({GetPositionOnRadius(kOffsetEscape, kArrivalHeight), hover});
    TweenProgress(time, [](HelicopterController& self) { self.OnArrived(); });
}

// The turn and the bobbing can run together because one changes the rotation and the other the
// height. Progress is written directly at the end, as SetProgress would put the helicopter back at
// the start of its path.
void HelicopterController::OnArrived() {
    Engine::Transform& transform = HelicopterTransform();
    const Engine::Vector3 euler = Rotation();
    Engine::TweenManager::Current()
        .LocalRotate(transform, Engine::Vector3(euler.x, PlayerYaw() - kAngleOffset, euler.z), kTimeToRotate)
        .SetId(this);
    _view->SetRope(kRopePosition);
    StartIdle();
    // Hovering, not flying: with one stage a block the arrival and the fly-off fall in the same
    // stage, and the play state sends the helicopter off only from a progress of 0.
    _progress = 0.0f;
}

void HelicopterController::StartIdle() {
    Engine::Transform& transform = HelicopterTransform();
    // Recorded before the tween starts, since the target height is absolute: from 5 with an
    // amplitude of 0.5 it heads for 5.5 and back until the tween is killed.
    _defaultHeight = transform.Position();
    const float amplitude = _config->GetValue(GameParam::HelicopterAmplitude);
    Engine::TweenManager::Current()
        .MoveY(transform, _defaultHeight.y + amplitude, kDurationIDLEHelicopter)
        .SetEase(Engine::Ease::InOutBack)
        .SetLoops(-1, Engine::LoopType::Yoyo)
        .SetId(this);
}

// A yaw counts from +z towards +x, but the angle for cosine and sine from +x towards +z, hence 90
// minus the yaw: a pedestal angle of 90 and a radius of 6 give the point 6 along +x from the
// centre.
Engine::Vector3 HelicopterController::GetPositionOnRadius(float radius, float height) const {
    const Engine::Vector3 centre = _gameManager->Fog->GetPositionHeightZero();
    const float theta = (kAngleOffset - PedestalAngles()) * Engine::kDeg2Rad;
    return {centre.x + radius * std::cos(theta), height, centre.z + radius * std::sin(theta)};
}

float HelicopterController::PlayerYaw() const {
    if (_gameManager->Player != nullptr) return _gameManager->Player->Angle();
    return PedestalAngles();
}

float HelicopterController::PedestalAngles() const {
    const Engine::GameObject* level = _gameView->LevelObject();
    const LevelView* view = level != nullptr ? level->GetComponent<LevelView>() : nullptr;
    Engine::Ensure(view != nullptr && view->PedestalView() != nullptr,
                   "HelicopterController: the level has no pedestal to face the player by");
    return view->PedestalView()->Angles();
}

void HelicopterController::TweenProgress(float duration, void (*onComplete)(HelicopterController&)) {
    Engine::TweenManager::Current()
        .To([](void* self) { return static_cast<HelicopterController*>(self)->Progress(); },
            [](void* self, float value) { static_cast<HelicopterController*>(self)->SetProgress(value); },
            this, 1.0f, duration)
        .SetEase(Engine::Ease::Linear)
        .SetId(this)
        .OnComplete([this, onComplete] { onComplete(*this); });
}

} // namespace Game
