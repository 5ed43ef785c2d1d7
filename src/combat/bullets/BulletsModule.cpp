/*
 * Owns the bullets from shot to removal. A shot takes a pooled view, wraps it in a controller and
 * subscribes UnitHit to it; OnTICK then moves each bullet and retires the finished ones. Hits come
 * back through UNIT_HIT during Process, pass the filter in UnitHit and end in UnitHitAndKilled,
 * which may finish the play while OnTICK is still walking the list. For that reason controllers
 * are parked for deferred deletion rather than destroyed on the spot.
 */
#include "combat/bullets/BulletsModule.h"

#include "analytics/AnalyticManager.h"
#include "arena/fog/FogController.h"
#include "arena/helicopter/HelicopterController.h"
#include "arena/units/PlayerController.h"
#include "arena/units/UnitController.h"
#include "arena/units/UnitPartView.h"
#include "arena/units/UnitView.h"
#include "combat/bullets/AutoAimBulletController.h"
#include "combat/bullets/BulletController.h"
#include "combat/bullets/BulletView.h"
#include "combat/bullets/BulletsModuleView.h"
#include "combat/slowmo/SlowMoDetectionManager.h"
#include "combat/weapons/WeaponView.h"
#include "core/lifetime/DeferredDelete.h"
#include "core/timer/Timer.h"
#include "core/utilities/Log.h"
#include "core/utilities/MathUtil.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "ui/GameView.h"
#include "ui/InputManager.h"

#include <typeinfo>

namespace Game::Modules {

using Config::GameParam;

BulletsModule::BulletsModule(BulletsModuleView* view) : Module(view) {}

BulletsModule::~BulletsModule() = default;

// Initialize dereferences several of these pointers without a test, so they must be filled before
// it runs.
void BulletsModule::Injections(Injection::Fields& fields) {
    fields.Add(_gameManager);
    fields.Add(_config);
    fields.Add(_timer);
    fields.Add(_gameView);
    fields.Add(_slowMoDetectionManager);
    fields.Add(_inputManager);
    fields.Add(_analyticManager);
}

void BulletsModule::Initialize() {
    // The two forces are read once, while scatter, burst size and bullet speed are read again at
    // each shot.
    _horizontalForce = _config->GetValue(GameParam::HorizontalForce);
    _verticalForce = _config->GetValue(GameParam::VerticalForce);
    _timer->TICK.Add(Core::Action<>::Of<&BulletsModule::OnTICK>(this));
    _gameManager->ADD_NEW_BULLET.Add(
        Core::Action<WeaponType, UnitController*>::Of<&BulletsModule::OnAddNewBullet>(this));
    _gameManager->SPEED_UP_BULLETS.Add(Core::Action<>::Of<&BulletsModule::OnSpeedUpBullets>(this));
}

void BulletsModule::Dispose() {
    // Handlers come off while the list still owns its bullets; the next loop leaves null pointers
    // behind.
    for (const auto& bullet : _bullets) RemoveBulletEvent(bullet.get());
    // Dispose can run inside a bullet's own UNIT_HIT, so that bullet has to survive until its call
    // returns.
    for (auto& bullet : _bullets) Core::DeferredDelete::Current().Park(std::move(bullet));
    _bullets.clear();
    _timer->TICK.Remove(Core::Action<>::Of<&BulletsModule::OnTICK>(this));
    _gameManager->ADD_NEW_BULLET.Remove(
        Core::Action<WeaponType, UnitController*>::Of<&BulletsModule::OnAddNewBullet>(this));
    _gameManager->SPEED_UP_BULLETS.Remove(Core::Action<>::Of<&BulletsModule::OnSpeedUpBullets>(this));
    _view->ReleaseAllInstances();
}

void BulletsModule::OnAddNewBullet(WeaponType type, UnitController* unit) {
    _xFireOffset = 0.0f;
    _yFireOffset = 0.0f;
    const float scatter = _config->GetValue(GameParam::BulletScatter);
    // The count is compared as a float, so 2.5 fires three bullets (i = 0, 1, 2) and zero or less
    // fires none.
    for (int i = 0; static_cast<float>(i) < _config->GetValue(GameParam::CountFireShoot); ++i) {
        const Engine::Vector3 touch = _inputManager->ScreenPosition();
        const Engine::Ray ray = _gameView->GetScreenRay({touch.x + _xFireOffset, touch.y + _yFireOffset});
        // Drawn after the ray is built, so it shifts the next bullet: with a tap at x 400 and a
        // draw of -6, the second ray starts from x 394.
        _xFireOffset = ::Utilities::MathUtil::RandomSystem(-scatter, scatter);
        _yFireOffset = ::Utilities::MathUtil::RandomSystem(-scatter, scatter);

        const Engine::Vector3 muzzle = MuzzlePosition();
        BulletView* view = _view->Get<BulletView>();
        // Without a view this bullet is skipped, but the rest of the burst still gets its turn.
        if (view == nullptr) continue;
        Engine::Transform& transform = view->GetTransform();
        transform.SetPosition(muzzle);
        view->Speed = _config->GetValue(GameParam::BulletSpeed);
        transform.LookAt(muzzle + ray.direction + Engine::Vector3::Up() * kOffsetY);
        // Clearing follows the move to the muzzle; otherwise a reused trail could draw a streak
        // from the place where the view was last used.
        if (view->Trail() != nullptr) view->Trail()->Clear();

        const Engine::Vector3 muzzleNow = MuzzlePosition();
        Engine::RaycastHit hit;
        UnitView* target = nullptr;
        // A struck collider with no UnitView on it or above it, such as a prop's, leaves target
        // null and so gets a timed bullet.
        if (_gameView->RaycastItemAndEnemy(ray, hit)) target = hit.collider->GetComponentInParent<UnitView>();
        BaseBulletController* bullet = target != nullptr
                                           ? AddAutoAimBulletController(view, ray, muzzleNow, hit, target)
                                           : AddBulletController(view, ray, muzzleNow);
        // No controller took the view, so Retire would never see it and it has to go back here.
        if (bullet == nullptr) _view->Release(view);
    }
}

BaseBulletController* BulletsModule::AddBulletController(BulletView* view, const Engine::Ray& ray,
                                                         Engine::Vector3 muzzle) {
    auto bullet = std::make_unique<BulletController>(view, _gameManager, _config, _gameView, ray, muzzle);
    bullet->UNIT_HIT.Add(UnitHitHandler());
    _bullets.push_back(std::move(bullet));
    return _bullets.back().get();
}

BaseBulletController* BulletsModule::AddAutoAimBulletController(BulletView* view, const Engine::Ray& ray,
                                                                Engine::Vector3 muzzle,
                                                                const Engine::RaycastHit& hit,
                                                                UnitView* target) {
    UnitController* unit = _gameManager->FindUnitController(target);
    if (unit == nullptr) {
        Game::Log::Warning("Not found unit by target " + target->GetGameObject().Name());
        return nullptr;
    }
    auto bullet = std::make_unique<AutoAimBulletController>(view, _gameManager, _config, _gameView, ray,
                                                            muzzle, hit, unit);
    bullet->UNIT_HIT.Add(UnitHitHandler());
    _bullets.push_back(std::move(bullet));
    // The raw pointer stays valid when the vector grows, since only the owning pointers move. The
    // bullet is listed and subscribed before slow motion receives it.
    BaseBulletController* raw = _bullets.back().get();
    if (_slowMoDetectionManager->CheckOnSlowMo(target, raw)) _slowMoDetectionManager->FireStartSlowMo(raw);
    return raw;
}

void BulletsModule::OnTICK() {
    // Walking backwards lets Retire erase safely: with three bullets, erasing index 1 shifts only
    // old index 2, which has already had its turn.
    for (std::size_t i = _bullets.size(); i-- > 0;) {
        // A hit may end the play and dispose the module, emptying the list under the walk.
        if (i >= _bullets.size()) continue;
        BaseBulletController* bullet = _bullets[i].get();
        bullet->Move();
        if (!bullet->Process()) continue;
        // Process may have emptied or changed the list, so the slot must still hold this bullet
        // before it is retired. The pointer is compared here, not dereferenced.
        if (i >= _bullets.size() || _bullets[i].get() != bullet) continue;
        Retire(i);
    }
}

void BulletsModule::Retire(std::size_t index) {
    BaseBulletController* bullet = _bullets[index].get();
    RemoveBulletEvent(bullet);
    _view->Release(bullet->View());
    // The view is released first because this move leaves the slot null. The erase then closes the
    // gap and keeps the firing order.
    Core::DeferredDelete::Current().Park(std::move(_bullets[index]));
    _bullets.erase(_bullets.begin() + static_cast<std::ptrdiff_t>(index));
}

void BulletsModule::RemoveBulletEvent(BaseBulletController* bullet) {
    // typeid matches the exact class, so a bullet of a further derived class would not be
    // unsubscribed here.
    const std::type_info& type = typeid(*bullet);
    if (type == typeid(BulletController) || type == typeid(AutoAimBulletController))
        bullet->UNIT_HIT.Remove(UnitHitHandler());
}

// Each early return drops the hit without effect, and so does a view that belongs to no listed
// enemy. The bullet's own course is not changed by that.
void BulletsModule::UnitHit(BaseBulletController* bullet, Engine::Ray ray, Engine::RaycastHit hit) {
    if (hit.collider == nullptr) return;
    UnitPartView* part = hit.collider->GetComponent<UnitPartView>();
    if (part == nullptr) return;
    UnitView* view = part->UnitView();
    for (UnitController* enemy : _gameManager->Enemies) {
        if (enemy->View() != view) continue;
        if (view->GetHitPart(hit.collider) == UnitPartType::None || !enemy->IsAlive()) return;
        const HelicopterController* helicopter = _gameManager->Helicopter;
        if (helicopter == nullptr || !helicopter->IsDestroy()) {
            const Engine::Vector3 position = enemy->Position();
            const Engine::Vector3 fogPoint = _gameManager->Fog->GetPosition(position.y);
            // With a fog radius of 10 the limit is 12: an enemy 11.5 from the centre can be hit,
            // one at 12.5 only while climbing.
            if (Engine::Vector3::Distance(fogPoint, position) > _gameManager->Fog->FogRadius() + kFogMargin &&
                !enemy->IsClimb)
                return;
        } else if (_gameManager->Model.EnemyEscapedInHelicopterDefault == 1 &&
                   enemy->Type != EnemyType::Tank) {
            enemy->SetIsPhysic(true);
            enemy->Speed = 0.0f;
            view->SetAnimatorSpeed(kAnimatorSpeed);
        }
        UnitHit(bullet, ray, enemy, hit);
        return;
    }
}

void BulletsModule::UnitHit(BaseBulletController* bullet, const Engine::Ray& ray, UnitController* unit,
                            const Engine::RaycastHit& hit) {
    // The count drops before the overridable step, so the events raised there already see the new
    // value.
    CheckUnitKillWithParachute(unit);
    UnitHitAndKilled(bullet, ray, unit, hit);
}

void BulletsModule::UnitHitAndKilled(BaseBulletController* bullet, const Engine::Ray& ray,
                                     UnitController* unit, const Engine::RaycastHit& hit) {
    _gameManager->FireHitUnit(unit);
    // A Tank gets the hit event and nothing more here: no reward, death or push.
    if (unit->Type == EnemyType::Tank) return;
    UnitView* view = unit->View();
    _gameManager->FireDollarHit(view->BagPosition());
    ShowHitText(unit, view->GetHitPart(hit.collider));
    _gameManager->SearchEventUnitKilled(unit);
    unit->Die();
    const Engine::Vector3 playerPosition =
        _gameManager->Player != nullptr ? _gameManager->Player->Position() : Engine::Vector3::Zero();
    _gameManager->FireKill(bullet->View()->GetTransform().Position(), playerPosition, &view->GetTransform());
    if (_gameManager->Model.IsEnemyParachutist) {
        // Ending the game may dispose this module, so the method returns at once and the push is
        // skipped.
        _gameManager->GAME_END.Invoke();
        return;
    }
    // After Die(): the rag-doll is dynamic by now, and a kinematic body would drop the push.
    Engine::Rigidbody* body = hit.collider->AttachedRigidbody();
    if (body == nullptr) body = hit.collider->GetComponent<Engine::Rigidbody>();
    // Direction (0, 0, 1) with forces 20 and 5 gives the impulse (0, 5, 20). Applied at the hit
    // point, it also turns the body when it acts off centre.
    if (body != nullptr)
        body->AddForceAtPosition(ray.direction * _horizontalForce + Engine::Vector3::Up() * _verticalForce,
                                 hit.point, Engine::ForceMode::Impulse);
}

void BulletsModule::ShowHitText(UnitController* unit, UnitPartType hittedPart) {
    // A hit on the hat counts as a head shot.
    const bool isHeadshot = hittedPart == UnitPartType::Head || hittedPart == UnitPartType::Hat;
    _gameManager->FireEnemyKill(unit->Position(), isHeadshot);
}

void BulletsModule::CheckUnitKillWithParachute(UnitController* unit) {
    const HelicopterController* helicopter = _gameManager->Helicopter;
    // Counts only once the helicopter is down. A Tank is left out because UnitHitAndKilled does
    // not kill it.
    if (helicopter == nullptr || !helicopter->IsDestroy() || unit->Type == EnemyType::Tank) return;
    --_gameManager->Model.EnemyEscapedInHelicopterDefault;
    _gameManager->Model.SetChanged();
}

void BulletsModule::OnSpeedUpBullets() {
    // Adds to the present speed, so repeated calls build up: 60, 115, 170. Aimed bullets arrive
    // sooner, while timed ones keep their arrival time.
    for (const auto& bullet : _bullets) bullet->View()->Speed += static_cast<float>(kSpeedUpBullet);
}

Engine::Vector3 BulletsModule::MuzzlePosition() const {
    PlayerController* player = _gameManager->Player;
    if (player == nullptr) return Engine::Vector3::Zero();
    const WeaponView* weapon = player->WeaponView();
    return weapon != nullptr ? weapon->GetMuzzlePosition() : player->Position();
}

BulletsModule::UnitHitAction BulletsModule::UnitHitHandler() {
    using Handler = void (BulletsModule::*)(BaseBulletController*, Engine::Ray, Engine::RaycastHit);
    // The cast picks the virtual overload, so a derived module's override receives the hits. Add
    // and Remove both build the action here, which keeps them matched.
    return UnitHitAction::Of<static_cast<Handler>(&BulletsModule::UnitHit)>(this);
}

} // namespace Game::Modules
