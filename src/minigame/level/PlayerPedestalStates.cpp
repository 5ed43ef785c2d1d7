/*
 * Carries the character from the road's end to a standing pose on the next pedestal through three
 * states, each of which names or creates its successor. The jump and the landing combine tweens
 * with timer subscriptions, while the last state needs just a short wait. Tween callbacks capture
 * the state, so each Dispose kills the tweens by id and hides the fog block again. Speed is reset
 * from the config on entry to each state, and the landing must advance the stage index before it
 * computes the new spot.
 */
#include "minigame/level/PlayerPedestalStates.h"

#include "arena/fog/FogController.h"
#include "arena/level/LevelView.h"
#include "arena/player/PlayerIdleState.h"
#include "arena/units/PlayerController.h"
#include "arena/units/UnitView.h"
#include "core/timer/Timer.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "minigame/level/MiniGameSteps.h"
#include "minigame/level/PlayerRoadStates.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "ui/CameraOrbit.h"
#include "ui/GameView.h"

#include <algorithm>

namespace Game::MiniGame::Level {

using Config::GameParam;
using Core::Action;

namespace {

// The fog block is optional: a level without one skips this and the yaw change below.
void ShowFogBlock(const UI::GameView& view, bool shown) {
    if (Engine::GameObject* block = LevelOf(view).FogBlock()) block->SetActive(shown);
}

void SetFogBlockYaw(const UI::GameView& view, float yaw) {
    if (Engine::GameObject* block = LevelOf(view).FogBlock())
        block->GetTransform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
}

} // namespace

// ---------------------------------------------------------------- the jump

void PlayerJumpOnPedestalState::Initialize() {
    // The speed boost comes later, in OnJump. Until then this flag stays false, so that leaving
    // early doesn't divide a speed that was never multiplied.
    _jumping = false;
    _unit->Speed = _config->GetValue(GameParam::PlayerSpeed);
    _unit->View()->PlayAnimation(AnimationType::JumpingUp);
    _unit->SetAngle(kUnitSide);
    const bool enemies = HasMiniGameEnemies(*_gameManager);
    // Both points must come from the same branch: road points 2 and 3 with enemies, 4 and 5
    // without.
    const Engine::Vector3 via = RoadPoint(*_gameView, enemies ? kEndFallRoadPoint : kFastEndFallRoadPoint);
    const Engine::Vector3 landing = RoadPoint(*_gameView, enemies ? kEndRoadPoint : kFastEndRoadPoint);

    if (Engine::GameObject* block = LevelOf(*_gameView).FogBlock()) {
        block->SetActive(true);
        block->GetTransform().SetPosition(landing + Engine::Vector3{kOffsetFogBlockX, 0.0f, 0.0f});
    }
    SetFogBlockYaw(*_gameView, _unit->Angle());
    _unit->SetPath({_unit->Position(), via, landing});
    // Starting from the character's own angles leaves the first follow step no old difference to
    // turn through.
    _euler = _unit->View()->GetTransform().EulerAngles();
    SetNextState<PlayerLandingOnPedestalState>();
    // During this half second the tween's update runs the camera step; OnJump then hands that work
    // to POST_TICK. The base class's Initialize isn't called here, so OnJump also has to subscribe
    // the movement tick itself.
    Engine::TweenManager::Current()
        .Wait(kTimeToJump)
        .SetUpdate(Engine::TweenPhase::Late)
        .SetId(this)
        .OnUpdate([this] { OnCameraPOST_TICK(); })
        .OnComplete([this] { OnJump(); });
}

void PlayerJumpOnPedestalState::OnJump() {
    _timer->POST_TICK.Add(Action<>::Of<&PlayerJumpOnPedestalState::OnCameraPOST_TICK>(this));
    // Distance and progress are cleared before the movement tick is added, so the first tick
    // starts at the beginning of the new path.
    _unit->SetDistance(0.0f);
    _factor = 0.0f;
    _timer->TICK.Add(Action<>::Of<&UnitMovementState::OnTICK>(this));
    _unit->Speed *= kMultiplyUnitSpeed;
    _jumping = true;
}

void PlayerJumpOnPedestalState::OnCameraPOST_TICK() {
    FollowCamera(_euler, *_unit, *_gameView, *_config, kMultiplyPositionCamera);
    SetFogBlockYaw(*_gameView, _unit->Angle());
    // The fog's centre follows the character along the road ((x, z, radius), as the fog reads it)
    // and closes on it over the jump.
    FogController* fog = _gameManager->Fog;
    const Engine::Vector3 position = _unit->Position();
    // The current radius is passed back unchanged, so this call moves just the centre; the radius
    // is driven by the next one.
    fog->SetFogPosition({position.x, position.z, fog->FogRadius()});
    fog->ChangeFogRadius(_factor, kMaxFogRadius, 0.0f);
}

void PlayerJumpOnPedestalState::Dispose() {
    Engine::TweenManager::Current().Kill(this);
    ShowFogBlock(*_gameView, false);
    // Undoes the factor of 5 from OnJump: a speed of 4 runs as 20 and leaves as 4.
    if (_jumping) _unit->Speed /= kMultiplyUnitSpeed;
    _jumping = false;
    // The state may be left during the wait, before OnJump has added either handler, so removal
    // has to cope with a missing one.
    _timer->TICK.Remove(Action<>::Of<&UnitMovementState::OnTICK>(this));
    _timer->POST_TICK.Remove(Action<>::Of<&PlayerJumpOnPedestalState::OnCameraPOST_TICK>(this));
}

// ---------------------------------------------------------------- the landing

void PlayerLandingOnPedestalState::Initialize() {
    _levelDegree = _config->GetValue(GameParam::LevelDegree);
    _fogFactor = 0.0f;
    _unit->Speed = _config->GetValue(GameParam::PlayerSpeed);
    _unit->View()->PlayAnimation(AnimationType::JumpingUp);

    FogController* fog = _gameManager->Fog;
    // The jump moved the fog's centre along with the character. It is reset first because the
    // centre read below, the landing spot and the look direction depend on it.
    fog->InitFogPosition();
    const Engine::Vector3 h0 = fog->GetPositionHeightZero();

    // The play state advances the stage index here, so the character lands on the next spot.
    _gameManager->FireSetNewLevel();

    Engine::Transform& transform = _unit->View()->GetTransform();
    // The index is read after the event above, so this is the new stage's spot. The height is 1.0
    // + 0.5 = 1.5, and the tween below lowers the character to 1.0.
    const Engine::Vector3 spot =
        LevelCirclePosition(*fog, *_config, _gameManager->Model.LevelIndex, kLandingHeight + kOffsetFogY);
    _unit->SetPosition(spot);
    // The look target has the character's own height, which keeps the body upright.
    transform.LookAt(fog->GetPosition(spot.y));

    Engine::TweenManager& tweens = Engine::TweenManager::Current();
    tweens.MoveY(transform, kLandingHeight, kTimeToRotate)
        .SetUpdate(Engine::TweenPhase::Late)
        .SetEase(Engine::Ease::Linear)
        .SetId(this)
        .OnComplete([this] { OnBecomeOnPedestal(); });

    // The orbit camera is set up before the fog block is placed from the camera's x and before the
    // glide tweens start.
    _gameView->CameraOrbit()->InitForState(transform, *_config, kMultiplyPositionCamera);

    Engine::Transform& camera = _gameView->Camera()->GetTransform();
    if (Engine::GameObject* block = LevelOf(*_gameView).FogBlock()) {
        block->SetActive(true);
        Engine::Transform& blockTransform = block->GetTransform();
        blockTransform.SetPosition({camera.Position().x + kOffsetFogBlockX, spot.y, spot.z});
        blockTransform.SetLocalEulerAngles({0.0f, _unit->Angle(), 0.0f});
        // The block rises from 1.5 to 2.5 while the character sinks, over the same 0.75 seconds.
        tweens.MoveY(blockTransform, spot.y + kOffsetFogBlockY, kTimeToRotate)
            .SetUpdate(Engine::TweenPhase::Late)
            .SetEase(Engine::Ease::Linear)
            .SetId(this);
    }

    // The camera glides to its arena place behind the character, looking at the fog centre.
    const float unitHeight = _config->GetValue(GameParam::UnitHeight);
    // The vertical part comes to UnitHeight - 2: a height of 2 looks level, 1.5 looks slightly
    // down.
    const Engine::Vector3 d{h0.x - spot.x, (unitHeight + kFogHeight) - kLandingHeight, h0.z - spot.z};
    const Engine::Vector3 euler = Engine::Quaternion::LookRotation(d).EulerAngles();
    const Engine::Quaternion q = Engine::Quaternion::Euler(euler.x, euler.y, 0.0f);
    // The distance is laid off backwards along the view direction, so the tilt also changes the
    // camera's height. CameraYOffset is added after the rotation and therefore stays straight up.
    const Engine::Vector3 target =
        Engine::Vector3{spot.x, kLandingHeight, spot.z} +
        q * Engine::Vector3{0.0f, 0.0f, -_config->GetValue(GameParam::DistanceCamera)} +
        Engine::Vector3{0.0f, _config->GetValue(GameParam::CameraYOffset), 0.0f};
    tweens.Move(camera, target, kTimeToRotate)
        .SetUpdate(Engine::TweenPhase::Late)
        .SetEase(Engine::Ease::Linear)
        .SetId(this);
    // Position and rotation share duration and easing, so the camera reaches both together as the
    // character touches down.
    tweens.Rotate(camera, euler, kTimeToRotate)
        .SetUpdate(Engine::TweenPhase::Late)
        .SetEase(Engine::Ease::Linear)
        .SetId(this);

    _timer->POST_TICK.Add(Action<>::Of<&PlayerLandingOnPedestalState::OnCameraPOST_TICK>(this));
}

void PlayerLandingOnPedestalState::OnCameraPOST_TICK() {
    // At 2 per second the factor reaches 1 after 0.5 seconds, before the 0.75 second descent ends.
    // The clamp holds it there.
    _fogFactor =
        std::clamp(_fogFactor + kMultiplyFogIncrease * Engine::Clock::Current().DeltaTime(), 0.0f, 1.0f);
    _gameManager->Fog->ChangeFogRadius(_fogFactor, 0.0f, _gameManager->Fog->FogRadius());
}

void PlayerLandingOnPedestalState::OnBecomeOnPedestal() {
    _timer->POST_TICK.Remove(Action<>::Of<&PlayerLandingOnPedestalState::OnCameraPOST_TICK>(this));
    // The wait of 0.5 seconds leaves room for the 0.3 second blend into the aim pose before the
    // state changes.
    Engine::TweenManager::Current()
        .Wait(kTimeToEndMiniGame)
        .SetUpdate(Engine::TweenPhase::Late)
        .SetId(this)
        .OnComplete([this] { OnChangeState(); });
    _unit->View()->PlayAnimation(AnimationType::Aim, kAnimationTimeTransition);
}

void PlayerLandingOnPedestalState::OnChangeState() {
    _unit->SwitchToState(std::make_unique<PlayerBecomeOnPedestalState>());
}

void PlayerLandingOnPedestalState::Dispose() {
    Engine::TweenManager::Current().Kill(this);
    ShowFogBlock(*_gameView, false);
    _timer->POST_TICK.Remove(Action<>::Of<&PlayerLandingOnPedestalState::OnCameraPOST_TICK>(this));
}

// ---------------------------------------------------------------- standing on the pedestal

void PlayerBecomeOnPedestalState::Injections(Injection::Fields& fields) {
    fields.Add(_config);
    fields.Add(_gameManager);
    fields.Add(_gameView);
    UnitState::Injections(fields);
}

void PlayerBecomeOnPedestalState::Initialize() {
    ShowFogBlock(*_gameView, true);
    _levelDegree = _config->GetValue(GameParam::LevelDegree);
    _unit->Speed = _config->GetValue(GameParam::PlayerSpeed);
    // The same stage index and a height of 1.0, equal to kLandingHeight, put the character where
    // the landing's descent ended.
    _unit->SetPosition(
        LevelCirclePosition(*_gameManager->Fog, *_config, _gameManager->Model.LevelIndex, 1.0f));
    Engine::TweenManager::Current()
        .Wait(kTimeToRotate)
        .SetUpdate(Engine::TweenPhase::Late)
        .SetId(this)
        .OnComplete([this] { OnIdleState(); });
    SetFogBlockYaw(*_gameView, _unit->Angle());
}

void PlayerBecomeOnPedestalState::OnIdleState() {
    // Leaving this state kills the wait that is running this call; the lines below still run.
    GameManager* gameManager = _gameManager;
    // The manager is held in a local because the switch may destroy this state along with its
    // members. The event follows the switch, so its listeners find the character already in the
    // idle state.
    _unit->SwitchToState(std::make_unique<PlayerIdleState>());
    gameManager->FireNextLevel();
}

void PlayerBecomeOnPedestalState::Dispose() {
    // The wait goes with the state: a player disposed during it (pause, exit) is never switched
    // to the arena's idle state afterwards.
    Engine::TweenManager::Current().Kill(this);
    ShowFogBlock(*_gameView, false);
}

} // namespace Game::MiniGame::Level
