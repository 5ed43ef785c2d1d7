/*
 * Turns each new-bullet event into a shot of the duel, and that bullet's later hit into its
 * results. OnAddNewBullet picks the direction by weapon type; both shooting methods take a view
 * from the pool, place it at a muzzle and wrap it in a controller whose UNIT_HIT leads back to
 * UnitHit. From there an enemy goes on to UnitHitAndKilled, while a hit on the character goes
 * through the base class. The order in ShootInPlayer matters, because the hit on the character is
 * worked out before the bullet flies and needs the hit zones switched on.
 */
#include "minigame/MiniGameBulletsModule.h"

#include "analytics/AnalyticManager.h"
#include "arena/units/PlayerController.h"
#include "arena/units/UnitController.h"
#include "arena/units/UnitPartView.h"
#include "arena/units/UnitView.h"
#include "combat/bullets/AutoAimBulletController.h"
#include "combat/bullets/BulletController.h"
#include "combat/bullets/BulletView.h"
#include "combat/bullets/BulletsModuleView.h"
#include "combat/weapons/WeaponView.h"
#include "core/utilities/Log.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"
#include "ui/GameView.h"
#include "ui/InputManager.h"

namespace Game::MiniGame {

using Config::GameParam;

namespace {

constexpr float kShortestRay = 0.00001f;

// The length is checked before normalising, so two points that all but coincide give a zero vector
// instead of a division by almost nothing.
Engine::Vector3 Towards(Engine::Vector3 from, Engine::Vector3 to) {
    const Engine::Vector3 d = to - from;
    return d.Magnitude() < kShortestRay ? Engine::Vector3::Zero() : d.Normalized();
}

// A unit without a weapon shoots from its head, so the shot has a starting point either way.
Engine::Vector3 WeaponMuzzle(const UnitController& unit) {
    const WeaponView* weapon = unit.WeaponView();
    return weapon != nullptr ? weapon->GetMuzzlePosition() : unit.View()->GetHeadPosition();
}

// Counted on real time, so slow motion and lesson freezes count in full. The cast drops the
// fraction: 12.9 seconds are reported as 12.
int SecondsSinceStart(const GameModel& model) {
    return static_cast<int>(Engine::Clock::Current().RealtimeSinceStartup() - model.TimeStartMiniGame);
}

} // namespace

MiniGameBulletsModule::MiniGameBulletsModule(BulletsModuleView* view) : BulletsModule(view) {}

void MiniGameBulletsModule::OnAddNewBullet(WeaponType type, UnitController* unit) {
    if (type == WeaponType::EnemyRifle)
        ShootInPlayer(unit);
    else
        ShootInEnemy();
}

void MiniGameBulletsModule::ShootInEnemy() {
    const Engine::Vector3 touch = _inputManager->ScreenPosition();
    const Engine::Ray screenRay = _gameView->GetScreenRay({touch.x, touch.y});
    // Counted before a view is asked for, so a tap counts even when the pool has none to give or
    // the tap finds nothing.
    _gameManager->Model.CountTapArenaMiniGame += 1;

    const Engine::Vector3 origin = MuzzlePosition();
    BulletView* view = _view->Get<BulletView>();
    if (view == nullptr) return;
    Engine::Transform& transform = view->GetTransform();
    transform.SetLocalPosition(origin);
    view->Speed = _config->GetValue(GameParam::MiniGameBulletSpeed);

    // The aim only turns the view; the flight follows the ray handed to the controller. This value
    // stands when no enemy part is found below.
    Engine::Vector3 aim = origin + screenRay.direction + Engine::Vector3{0.0f, kOffsetY, 0.0f};
    Engine::Ray ray = screenRay;
    Engine::RaycastHit hit;
    // The tap's ray starts at the camera, not at the muzzle. So the tapped point is found first
    // and a second ray is laid from the muzzle to it; when the tap finds nothing, the screen ray
    // is passed on as it is.
    if (_gameView->RaycastItemAndEnemy(screenRay, hit)) {
        ray = Engine::Ray(origin, Towards(origin, hit.point));
        Engine::RaycastHit along;
        // Seen from the muzzle, something else may stand in the way, such as a prop the camera
        // looks past. The view is turned to a body part only if this second cast meets a unit too.
        if (_gameView->RaycastItemAndEnemy(ray, along) &&
            along.collider->GetGameObject().Layer() == kUnitLayer) {
            if (auto* target = along.collider->GetComponentInParent<UnitView>()) {
                if (Engine::Collider* part = target->GetColliderPartInAllColliders(transform.Position()))
                    aim = part->ClosestPoint(part->GetTransform().Position());
            }
        }
    }
    transform.LookAt(aim);
    // The view is reused, so without this the trail could be drawn from where its last flight
    // ended to the new muzzle.
    if (view->Trail() != nullptr) view->Trail()->Clear();

    auto bullet = std::make_unique<BulletController>(view, _gameManager, _config, _gameView, ray, origin);
    bullet->UNIT_HIT.Add(UnitHitHandler());
    _bullets.push_back(std::move(bullet));
}

// Returns false only when the character offers no hit zone; otherwise ray and hit are both filled,
// hit always with a collider.
bool MiniGameBulletsModule::FindPlayerHit(Engine::Vector3 origin, Engine::Ray& ray,
                                          Engine::RaycastHit& hit) const {
    UnitView* player = _gameManager->Player->View();
    Engine::Collider* part = player->GetColliderPartInAllColliders(origin);
    if (part == nullptr) return false;
    const Engine::Vector3 point = part->ClosestPoint(part->GetTransform().Position());
    ray = Engine::Ray(origin, Towards(origin, point));
    if (_gameView->RaycastPlayer(ray, hit) && hit.collider != nullptr) return true;
    // A cast that finds nothing (the muzzle inside the character, a zone not yet in the world)
    // would leave the shot without a victim: it strikes the zone it was aimed at.
    hit = {};
    // Casts against this one collider, whatever its layer. If that misses as well, the hit is put
    // together by hand, and only the four fields set below hold values.
    if (!part->Raycast(ray, hit, UI::GameView::kRayDistance)) {
        hit.point = point;
        hit.distance = Engine::Vector3::Distance(origin, point);
        hit.collider = part;
        hit.rigidbody = part->AttachedRigidbody();
    }
    return true;
}

void MiniGameBulletsModule::ShootInPlayer(UnitController* enemy) {
    PlayerController* player = _gameManager->Player;
    if (enemy == nullptr || player == nullptr) return;
    const Engine::Vector3 origin = WeaponMuzzle(*enemy);

    // The character is stopped, its zones switched on and its body lifted before FindPlayerHit
    // casts, since the cast has to meet the zones where they will be. This also comes before the
    // pool is asked, so the run stops even if no view is left.
    player->Stop();
    UnitView* playerView = player->View();
    playerView->SetActiveColliders(true);
    player->SetPosition(player->Position() + Engine::Vector3{0.0f, kDieOffset, 0.0f});

    BulletView* view = _view->Get<BulletView>();
    if (view == nullptr) return;
    Engine::Transform& transform = view->GetTransform();
    transform.SetLocalPosition(origin);
    view->Speed = kSpeedInPlayerBullet;
    if (view->Trail() != nullptr) view->Trail()->Clear();

    Engine::Ray ray;
    Engine::RaycastHit hit;
    UnitController* target = nullptr;
    if (FindPlayerHit(transform.Position(), ray, hit)) {
        transform.LookAt(hit.point);
        // The struck collider may carry a part of its own or just lie under the unit's view, so
        // both ways to the owner are tried.
        auto* part = hit.collider->GetComponent<UnitPartView>();
        UnitView* struck =
            part != nullptr ? part->UnitView() : hit.collider->GetComponentInParent<UnitView>();
        target = struck != nullptr ? _gameManager->FindUnitController(struck) : nullptr;
    }
    // Reached when no zone was found or the struck view belongs to no known unit. No controller
    // will own the view, so it goes back to the pool here; an empty hit has no collider, so the
    // log then names the character instead.
    if (target == nullptr) {
        Game::Log::Warning("Not found unit by target " + (hit.collider != nullptr
                                                              ? hit.collider->GetGameObject().Name()
                                                              : playerView->GetGameObject().Name()));
        _view->Release(view);
        return;
    }
    auto bullet = std::make_unique<AutoAimBulletController>(view, _gameManager, _config, _gameView, ray,
                                                            origin, hit, target);
    bullet->UNIT_HIT.Add(UnitHitHandler());
    _bullets.push_back(std::move(bullet));
}

void MiniGameBulletsModule::UnitHit(BaseBulletController* bullet, Engine::Ray ray, Engine::RaycastHit hit) {
    if (hit.collider == nullptr) return;
    GameModel& model = _gameManager->Model;
    if (hit.collider->GetGameObject().Layer() == kPlayerLayer) {
        PlayerController* player = _gameManager->Player;
        if (player == nullptr) return;
        _analyticManager->EventSniperDeath(model.LevelIndex + 1, SecondsSinceStart(model));
        BulletsModule::UnitHit(bullet, ray, static_cast<UnitController*>(player), hit);
        // The enemy fires in slow motion, so normal speed is restored once the base class has
        // dealt with the hit.
        model.SetTimeScaleWithSave(1.0f);
        return;
    }
    auto* part = hit.collider->GetComponent<UnitPartView>();
    UnitView* view = part != nullptr ? part->UnitView() : nullptr;
    if (view == nullptr) return;
    for (UnitController* enemy : _gameManager->Enemies) {
        if (enemy->View() != view) continue;
        // A second bullet that reaches an enemy already dead ends here, so one enemy is not killed
        // twice.
        if (view->GetHitPart(hit.collider) == UnitPartType::None || !enemy->IsAlive()) return;
        // The spawn module's UNIT_DIE handler erases the enemy from this same list, so the method
        // returns straight after the kill and does not step the loop's iterator again.
        UnitHitAndKilled(bullet, ray, enemy, hit);
        _analyticManager->EventMiniGameEnemyKilled(model.LevelIndex + 1);
        return;
    }
}

void MiniGameBulletsModule::UnitHitAndKilled(BaseBulletController*, const Engine::Ray& ray,
                                             UnitController* unit, const Engine::RaycastHit& hit) {
    // Listeners hear of the hit before the death. The spawn module relies on this: its OnCheckHit
    // calls off the target's shot while the unit is still alive.
    _gameManager->FireHitUnit(unit);
    // A unit whose Type is Tank once the listeners have run survives this hit: no money, no kill
    // event and no push.
    if (unit->Type == EnemyType::Tank) return;
    const bool isPlayer = hit.collider->GetGameObject().Layer() == kPlayerLayer;
    UnitView* view = unit->View();
    if (!isPlayer) _gameManager->FireDollarHit(view->BagPosition());
    unit->Die();
    const Engine::Vector3 playerPosition =
        _gameManager->Player != nullptr ? _gameManager->Player->Position() : Engine::Vector3::Zero();
    _gameManager->FireKill(hit.point, playerPosition, &view->GetTransform());
    if (_gameManager->Model.IsEnemyParachutist) return;
    if (isPlayer) return;
    // The push needs a body: the one the collider is attached to, or else one on the same object.
    // It acts at the hit point, so a hit away from the centre of mass also spins the body.
    Engine::Rigidbody* body = hit.collider->AttachedRigidbody();
    if (body == nullptr) body = hit.collider->GetComponent<Engine::Rigidbody>();
    if (body != nullptr)
        body->AddForceAtPosition(ray.direction * _horizontalForce + Engine::Vector3::Up() * _verticalForce,
                                 hit.point, Engine::ForceMode::Impulse);
}

} // namespace Game::MiniGame
