/*
 * Places the mini-game's enemies and runs the duels met along the character's road. While the
 * character runs, a POST_TICK handler compares the share of the path covered with each enemy's
 * factor and makes the nearest one due the target. AimOnTarget then slows and turns the character,
 * slow motion starts, and a countdown leads to the enemy's shot unless a tap or a hit calls it
 * off; ResetTarget puts speed, time scale, camera and physics back. The state shared by these
 * steps is _target, _shootTimer, _speedHalved and the queue in _timerDelayer, so a new way out of
 * a duel has to settle all four.
 */
#include "minigame/MiniGameEnemySpawnModule.h"

#include "arena/UnitFactory.h"
#include "arena/level/LevelView.h"
#include "arena/paths/Path.h"
#include "arena/units/EnemyController.h"
#include "arena/units/PlayerController.h"
#include "arena/units/UnitPartView.h"
#include "arena/units/UnitView.h"
#include "core/timer/Timer.h"
#include "core/utilities/SystemRandom.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "minigame/MiniGameEnemySpawnModuleView.h"
#include "minigame/MiniGameSpawnPoints.h"
#include "minigame/level/PlayerRoadStates.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "ui/CameraOrbit.h"
#include "ui/GameView.h"
#include "ui/InputManager.h"

#include <algorithm>
#include <typeinfo>

namespace Game::MiniGame {

using Config::GameParam;
using Core::Action;

namespace {

constexpr std::string_view kEnemyName = "enemy";
constexpr float kColliderSize = 1.0f;

// The height difference is dropped, so the character turns about the vertical axis only and does
// not tilt towards a target above or below.
Engine::Quaternion LookHorizontally(Engine::Vector3 from, Engine::Vector3 to) {
    Engine::Vector3 direction = to - from;
    direction.y = 0.0f;
    return Engine::Quaternion::LookRotation(direction);
}

} // namespace

MiniGameEnemySpawnModule::MiniGameEnemySpawnModule(MiniGameEnemySpawnModuleView* view) : Module(view) {
    _availableSpawnPointsLeft = view->SpawnEnemyPointsLeft;
    _availableSpawnPointsRight = view->SpawnEnemyPointsRight;
}

MiniGameEnemySpawnModule::~MiniGameEnemySpawnModule() = default;

void MiniGameEnemySpawnModule::Injections(Injection::Fields& fields) {
    fields.Add(_gameManager);
    fields.Add(_factory);
    fields.Add(_config);
    fields.Add(_gameView);
    fields.Add(_timer);
    fields.Add(_inputManager);
}

// Picks up to count places, alternating sides and stepping the index by two. With 5 points a side,
// a count of 4 and the left side first, the result is left 4, right 2, left 0, right 4. Fewer
// places than asked for can come back: a count of 5 gives the same four.
std::vector<SpawnPlace> MiniGameEnemySpawnModule::GetSpawnPlaces(int count, int leftCount,
                                                                 const std::function<double()>& next) {
    std::vector<SpawnPlace> places;
    if (count <= 0 || leftCount <= 0) return places;
    // The first draw picks the side and, for one or two enemies, a second picks the start; keeping
    // this order keeps a stage's layout the same.
    bool side = next() < 0.5;
    const bool firstSide = side;
    auto add = [&](int index) {
        // The side flips only when a place is really added, so surplus calls do not disturb the
        // alternation.
        if (static_cast<int>(places.size()) >= count) return;
        places.push_back({side, index});
        side = !side;
    };
    if (count >= 3) {
        for (int i = leftCount - 1; i >= 0; i -= 2) add(i);
        // The far end of the side the first enemy did not take: neither a place twice nor one
        // enemy more than the stage asks for.
        if (count >= 4 && static_cast<int>(places.size()) < count) {
            side = !firstSide;
            add(leftCount - 1);
        }
    } else {
        // The upper bound guards against a draw that reaches 1. With 5 points, a draw of 0.3
        // starts at index 1; going down finds nothing more, so a second enemy gets index 3 on the
        // other side. A draw of 0.5 starts at 2, and the second gets 0.
        const int start = std::min(static_cast<int>(next() * leftCount), leftCount - 1);
        for (int i = start; i >= 0; i -= 2) add(i);
        for (int i = start + 2; i < leftCount; i += 2) add(i);
    }
    return places;
}

void MiniGameEnemySpawnModule::Initialize() {
    GameModel& model = _gameManager->Model;
    // Seeded with the level index, so replaying a stage puts its enemies in the same places.
    Game::Utilities::SystemRandom generator(model.LevelIndex);

    _gameManager->Player->CHANGE_STATE.Add(
        Action<UnitState*>::Of<&MiniGameEnemySpawnModule::OnPlayerChangeState>(this));
    _gameManager->ADD_NEW_BULLET.Add(
        Action<WeaponType, UnitController*>::Of<&MiniGameEnemySpawnModule::OnUnitPreHit>(this));
    _gameManager->HIT_UNIT.Add(Action<UnitController*>::Of<&MiniGameEnemySpawnModule::OnCheckHit>(this));

    _timerDelayer.Reset();
    model.SetTimeScaleWithSave(1.0f);
    _shootTimer = kNoShot;
    _previousTargetFactor = 0.0f;
    _target = nullptr;
    _speedHalved = false;
    _multiplyPositionForwardCamera = kMaxCameraForwardOffset;
    _multiplyPositionUpCamera = kMaxCameraUpOffset;
    _timer->FIXED_TICK.Add(Action<>::Of<&MiniGameEnemySpawnModule::OnFIXED_TICK>(this));

    const std::vector<SpawnPlace> places =
        GetSpawnPlaces(model.Level.MiniGameCountEnemy, static_cast<int>(_availableSpawnPointsLeft.size()),
                       [&generator] { return generator.NextDouble(); });
    // Holds the side opposite the last enemy's: true when that one stands on the left, false when
    // there are no enemies.
    _isSide = places.empty() ? false : !places.back().left;

    // Every enemy of a stage gets the same answer: one fresh draw of the stage's own generator.
    const bool armourDone = std::find(model.CompletedStates.begin(), model.CompletedStates.end(),
                                      TutorialState::FirstArmorEnemyTap) != model.CompletedStates.end();
    // Armour appears only once its lesson is recorded as completed. The setting is a percentage:
    // with 30, a draw of 0.30 or less arms the whole stage.
    const bool armoured = armourDone && Game::Utilities::SystemRandom(model.LevelIndex).NextDouble() <=
                                            _config->GetValue(GameParam::ChanceToSpawnTank) / 100.0f;
    for (const SpawnPlace& place : places) {
        const auto& list = place.left ? _availableSpawnPointsLeft : _availableSpawnPointsRight;
        if (place.index < static_cast<int>(list.size()) && list[place.index] != nullptr)
            GenerateEnemy(list[place.index], armoured);
    }
}

// Armoured enemies alone are announced through FireCreateUnit. The place's factor is stored with
// the enemy and is the share of the road at which its duel begins, so 0.4 means after 40 percent
// of the path.
void MiniGameEnemySpawnModule::GenerateEnemy(MiniGameSpawnPoints* place, bool armoured) {
    EnemyController* enemy = _factory->GetEnemy(kEnemyName, place->Position(), kColliderSize,
                                                armoured ? EnemyType::Tank : EnemyType::Default);
    if (armoured) _gameManager->FireCreateUnit(enemy);
    Engine::Transform& transform = enemy->View()->GetTransform();
    transform.SetRotation(Engine::Quaternion::Identity());
    if (_view->PointToWatch != nullptr) transform.LookAt(_view->PointToWatch->Position());
    enemy->View()->PlayAnimation(AnimationType::Aiming);
    enemy->DefinitionEnemyType = EnemyType::Default;
    _unitToActivateTimeMap.emplace_back(enemy, place->Factor);
    enemy->UNIT_DIE.Add(Action<UnitController*>::Of<&MiniGameEnemySpawnModule::OnUnitDie>(this));
    _gameManager->Enemies.push_back(enemy);
}

void MiniGameEnemySpawnModule::SubscribeRun(bool on) {
    // The flag keeps the handler from being added twice, which makes it harmless to call this with
    // the same value again.
    if (on == _runSubscribed) return;
    _runSubscribed = on;
    const auto handler = Action<>::Of<&MiniGameEnemySpawnModule::OnCheckActivateEnemyShootPOST_TICK>(this);
    if (on)
        _timer->POST_TICK.Add(handler);
    else
        _timer->POST_TICK.Remove(handler);
}

void MiniGameEnemySpawnModule::OnPlayerChangeState(UnitState* state) {
    SubscribeRun(false);
    // The exact type is compared, so a state derived from the running one would not count as
    // running.
    if (state != nullptr && typeid(*state) == typeid(Level::PlayerRunOnRoadState)) {
        _euler = _gameView->CameraOrbit()->GetTransform().EulerAngles();
        SubscribeRun(true);
        return;
    }
    // Outside the run no duel goes on: the turn is stopped, so its callbacks cannot start slow
    // motion, and the target is dropped.
    Engine::TweenManager::Current().Kill(this);
    _target = nullptr;
}

// The comparison is strict, so of two equal factors the enemy added first wins. An empty list
// gives a null unit with kNoShot, which callers must check for.
std::pair<float, UnitController*> MiniGameEnemySpawnModule::FindMinFactor() const {
    std::pair<float, UnitController*> found{kNoShot, nullptr};
    for (const auto& [unit, factor] : _unitToActivateTimeMap)
        if (factor < found.first) found = {factor, unit};
    return found;
}

void MiniGameEnemySpawnModule::OnCheckActivateEnemyShootPOST_TICK() {
    PlayerController* player = _gameManager->Player;
    const Game::Path* path = player->Path();
    const float total = path != nullptr ? path->TotalDistance() : 0.0f;
    // Without a path, or with one of no length, progress counts as complete, so each factor up to
    // 1 is already due.
    const float progress = total > 0.0f ? player->Distance() / total : 1.0f;

    const auto [factor, unit] = FindMinFactor();
    // One duel at a time, and factors must rise from one to the next. With factors 0.3 and 0.6,
    // the first enemy becomes the target at 30 percent; the second can follow only when the first
    // is off the list and 60 percent is reached.
    if (unit != nullptr && factor <= progress && factor > _previousTargetFactor && _target == nullptr) {
        _target = unit;
        _previousTargetFactor = factor;
        AimOnTarget();
    }

    // The timer is cleared before the event goes out, so the enemy shoots once. While no shot is
    // planned, kNoShot keeps this test false.
    if (Engine::Clock::Current().Time() >= _shootTimer) {
        _shootTimer = kNoShot;
        _gameManager->Model.SetTimeScaleWithSave(kSlowMotionTimeScale);
        _gameManager->FireAddNewBullet(WeaponType::EnemyRifle, _target);
        // No further target in this run.
        SubscribeRun(false);
    }

    // The delayed marker and reset advance only here, so they stand still whenever the run handler
    // is not subscribed.
    _timerDelayer.Tick();
    OnUpdateCamera();
    StepPhysicsByHand();
}

// Does nothing while the world simulates by itself, so it may be called from both ticks. After the
// enemy's shot has ended the POST_TICK handler, FIXED_TICK still keeps the world moving.
void MiniGameEnemySpawnModule::StepPhysicsByHand() {
    Engine::PhysicsWorld* physics = Engine::PhysicsWorld::TryCurrent();
    if (physics != nullptr && !physics->AutoSimulation()) physics->Simulate(kTimeStep);
}

void MiniGameEnemySpawnModule::AimOnTarget() {
    Engine::TweenManager& tweens = Engine::TweenManager::Current();
    tweens.Kill(this);
    if (_target == nullptr || !_target->IsAlive()) return;
    PlayerController* player = _gameManager->Player;
    // Slowed before the look-ahead below is worked out, so that uses the reduced speed. The flag
    // lets ResetTarget undo the change exactly once.
    player->Speed *= 1.0f / kSpeedMultiply;
    _speedHalved = true;

    Engine::Transform& targetTransform = _target->View()->GetTransform();
    targetTransform.LookAt(player->Position());

    const float lookAhead = _config->GetValue(GameParam::MiniGameRotation);
    const Game::Path* path = player->Path();
    // The turn is aimed from where the character will be when it ends, not from where it is now.
    // With a MiniGameRotation of 0.5 and a reduced speed of 4, that point lies 2 further along the
    // path.
    const Engine::Vector3 ahead = path != nullptr
                                      ? path->GetPosition(player->Distance() + lookAhead * player->Speed)
                                      : player->Position();
    const Engine::Quaternion wanted = LookHorizontally(ahead, targetTransform.Position());

    _multiplyPositionForwardCamera = kMinCameraForwardOffset;
    _multiplyPositionUpCamera = kMinCameraUpOffset;

    const float duration = Engine::Clock::Current().TimeScale() * lookAhead;
    // Tagged with this module as id, so Kill(this) stops the turn together with its callbacks. A
    // target that dies during the turn cancels the duel; a finished turn starts slow motion and
    // the countdown.
    tweens.Rotate(player->View()->GetTransform(), wanted, duration)
        .SetUpdate(Engine::TweenPhase::Late)
        .SetEase(Engine::Ease::Linear)
        .SetId(this)
        .OnUpdate([this] { CheckTargetAlive(); })
        .OnComplete([this] { SetTimeScaleSlowMotionEffect(); });

    // From here the module steps the world itself with a fixed step, until ResetTarget or Dispose
    // hands it back.
    if (Engine::PhysicsWorld* physics = Engine::PhysicsWorld::TryCurrent()) physics->SetAutoSimulation(false);
}

void MiniGameEnemySpawnModule::CheckTargetAlive() {
    if (_target != nullptr && _target->IsAlive()) return;
    Engine::TweenManager::Current().Kill(this);
    ResetTarget();
}

void MiniGameEnemySpawnModule::SetTimeScaleSlowMotionEffect() {
    if (_target == nullptr) return;
    // Slow motion is set before the event goes out, because the first-duel lesson may answer it by
    // freezing time; set afterwards, it would undo that freeze.
    _gameManager->Model.SetTimeScaleWithSave(kSlowMotionTimeScale);
    _gameManager->FireFirstMiniGameEnemyTap(_target);
    const float shootTime = _config->GetValue(GameParam::MiniGameShootTime);
    const float markerTime = _config->GetValue(GameParam::MiniGameMarkerTime);
    // The settings are in real seconds and the clock runs on game time, hence the factor. If the
    // scale were 0.2, a shoot time of 3 would become 0.6 game seconds, and a marker time of 1
    // would show the icon after 0.4, one real second before the shot.
    _shootTimer = Engine::Clock::Current().Time() + shootTime * kSlowMotionTimeScale;
    _timerDelayer.Reset();
    Engine::Transform* target = &_target->View()->GetTransform();
    const float shotAt = _shootTimer;
    _timerDelayer.DelayAction((shootTime - markerTime) * kSlowMotionTimeScale,
                              [this, shotAt, target] { _gameManager->FireAddNewIcon(shotAt, target); });
}

// Calls off the shot and the marker at once but leaves slow motion running for a moment. The tap
// and the hit that follows can both come here; the second call restarts the delay, so one reset
// stays queued.
void MiniGameEnemySpawnModule::ScheduleReset() {
    _shootTimer = kNoShot;
    _timerDelayer.Reset();
    _timerDelayer.DelayAction(kTimeToReset * kSlowMotionTimeScale,
                              Action<>::Of<&MiniGameEnemySpawnModule::ResetTarget>(this));
}

// Stops the countdown as soon as the tap lands on the target, since the bullet is still on its way
// and the enemy could otherwise fire before it arrives. An armoured target is not stopped by a
// tap.
void MiniGameEnemySpawnModule::OnUnitPreHit(WeaponType type, UnitController*) {
    // Only the player's tap can stop the target; the enemy's own shot goes through here too.
    if (type == WeaponType::EnemyRifle) return;
    const Engine::Vector3 touch = _inputManager->ScreenPosition();
    const Engine::Ray ray = _gameView->GetScreenRay({touch.x, touch.y});
    Engine::RaycastHit hit;
    if (!_gameView->RaycastItemAndEnemy(ray, hit) || hit.collider == nullptr) return;
    auto* part = hit.collider->GetComponent<UnitPartView>();
    UnitView* view = part != nullptr ? part->UnitView() : hit.collider->GetComponentInParent<UnitView>();
    if (view == nullptr) return;
    // Only a unit still in the enemy list counts, so tapping a body already taken off it changes
    // nothing.
    UnitController* enemy = nullptr;
    for (UnitController* listed : _gameManager->Enemies)
        if (listed->View() == view) enemy = listed;
    if (enemy == nullptr) return;
    if (enemy->Type != EnemyType::Tank && _target != nullptr &&
        hit.collider->GetGameObject().Layer() == kUnitLayer && view == _target->View())
        ScheduleReset();
}

// Runs on HIT_UNIT, before the unit dies. An enemy shot before its turn leaves the trigger list
// and will not become a target; the current target is kept until the delayed reset.
void MiniGameEnemySpawnModule::OnCheckHit(UnitController* unit) {
    if (unit->Type == EnemyType::Tank) return;
    if (unit == _target) {
        ScheduleReset();
        return;
    }
    std::erase_if(_unitToActivateTimeMap, [unit](const auto& entry) { return entry.first == unit; });
}

void MiniGameEnemySpawnModule::ResetTarget() {
    // Once a duel: a reset already made (the target died while the character turned) drops the
    // one still queued, so the speed is doubled back once and a later duel is not cut short.
    _timerDelayer.Reset();
    // The target may already be null here because OnUnitDie cleared it. The speed flag shows that
    // a duel is still open, so the reset goes ahead all the same.
    if (_target == nullptr && !_speedHalved) return;
    Engine::TweenManager& tweens = Engine::TweenManager::Current();
    tweens.Kill(this);
    // A shot target is out of the duels at once: left in the trigger list until its body is gone,
    // its factor (the smallest) would hold back every later enemy, which would then aim from
    // point-blank range.
    UnitController* target = _target;
    if (target != nullptr && !target->IsAlive())
        std::erase_if(_unitToActivateTimeMap, [target](const auto& entry) { return entry.first == target; });
    _target = nullptr;
    _shootTimer = kNoShot;
    _gameManager->Model.SetTimeScaleWithSave(1.0f);
    PlayerController* player = _gameManager->Player;
    if (_speedHalved) {
        player->Speed *= kSpeedMultiply;
        _speedHalved = false;
    }
    const auto& road = _gameView->LevelObject()->GetComponent<LevelView>()->RoadPoints();
    // Turns the character back towards the end of the road; the camera offsets return when that
    // turn is complete. Without such a road point they return at once.
    if (kEndRoadPlace < static_cast<int>(road.size()) && road[kEndRoadPlace] != nullptr) {
        Engine::Transform& transform = player->View()->GetTransform();
        tweens
            .Rotate(transform, LookHorizontally(transform.Position(), road[kEndRoadPlace]->Position()),
                    Engine::Clock::Current().TimeScale() * _config->GetValue(GameParam::MiniGameRotation))
            .SetUpdate(Engine::TweenPhase::Late)
            .SetEase(Engine::Ease::Linear)
            .SetId(this)
            .OnComplete([this] { SetTimeScaleDefaultEffect(); });
    } else {
        SetTimeScaleDefaultEffect();
    }
    if (Engine::PhysicsWorld* physics = Engine::PhysicsWorld::TryCurrent()) physics->SetAutoSimulation(true);
}

void MiniGameEnemySpawnModule::SetTimeScaleDefaultEffect() {
    _gameManager->Model.SetTimeScaleWithSave(1.0f);
    _multiplyPositionForwardCamera = kMaxCameraForwardOffset;
    _multiplyPositionUpCamera = kMaxCameraUpOffset;
}

// The camera takes its angles from the character on each run tick, so the tweens that turn the
// character turn the view with it.
void MiniGameEnemySpawnModule::OnUpdateCamera() {
    PlayerController* player = _gameManager->Player;
    Engine::Transform& transform = player->View()->GetTransform();
    _euler = transform.EulerAngles();
    _gameView->CameraOrbit()->ApplyRotateAndPosition(transform, _euler, *_config, player->Speed,
                                                     _multiplyPositionForwardCamera,
                                                     _multiplyPositionUpCamera);
}

void MiniGameEnemySpawnModule::OnFIXED_TICK() {
    StepPhysicsByHand();
}

// The unit is taken out of the enemy list, the trigger list and the target before it is disposed,
// so the module keeps no pointer to it.
void MiniGameEnemySpawnModule::OnUnitDie(UnitController* unit) {
    unit->UNIT_DIE.Remove(Action<UnitController*>::Of<&MiniGameEnemySpawnModule::OnUnitDie>(this));
    std::vector<UnitController*>& enemies = _gameManager->Enemies;
    if (auto it = std::find(enemies.begin(), enemies.end(), unit); it != enemies.end()) enemies.erase(it);
    std::erase_if(_unitToActivateTimeMap, [unit](const auto& entry) { return entry.first == unit; });
    if (_target == unit) _target = nullptr;
    unit->Dispose();
}

void MiniGameEnemySpawnModule::Dispose() {
    if (Engine::PhysicsWorld* physics = Engine::PhysicsWorld::TryCurrent()) physics->SetAutoSimulation(true);
    // The character may already be gone when the stage is taken down.
    if (_gameManager->Player != nullptr)
        _gameManager->Player->CHANGE_STATE.Remove(
            Action<UnitState*>::Of<&MiniGameEnemySpawnModule::OnPlayerChangeState>(this));
    _gameManager->HIT_UNIT.Remove(Action<UnitController*>::Of<&MiniGameEnemySpawnModule::OnCheckHit>(this));
    _gameManager->ADD_NEW_BULLET.Remove(
        Action<WeaponType, UnitController*>::Of<&MiniGameEnemySpawnModule::OnUnitPreHit>(this));
    _timer->FIXED_TICK.Remove(Action<>::Of<&MiniGameEnemySpawnModule::OnFIXED_TICK>(this));
    _timerDelayer.Dispose();
    // A stage left in the middle of a duel would otherwise hand its slow motion on.
    _gameManager->Model.SetTimeScaleWithSave(1.0f);
    SubscribeRun(false);

    std::vector<UnitController*>& enemies = _gameManager->Enemies;
    // Goes backwards and checks the index again, because disposing an enemy may shorten the list.
    // Each enemy is unsubscribed first, so that OnUnitDie cannot erase it from the list or dispose
    // it a second time.
    for (std::size_t i = enemies.size(); i-- > 0;) {
        if (i >= enemies.size()) continue;
        UnitController* enemy = enemies[i];
        enemy->UNIT_DIE.Remove(Action<UnitController*>::Of<&MiniGameEnemySpawnModule::OnUnitDie>(this));
        enemy->Dispose();
        _factory->DisposeEnemy(enemy->View());
    }
    enemies.clear();
    _unitToActivateTimeMap.clear();
    _target = nullptr;
    // The tween callbacks hold a pointer to this module, so they must not outlive it.
    Engine::TweenManager::Current().Kill(this);
}

} // namespace Game::MiniGame
