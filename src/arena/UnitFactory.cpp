/*
 * Builds enemies and players by joining a pooled view with a new controller, and takes them apart
 * again in two separate steps. The view comes from a pool on the current level and goes back
 * through DisposeEnemy or DisposePlayer; the controller is owned by `_units` and leaves through
 * Free. Injection has to fill the factory's fields before a unit can be built. Looks come from a
 * skin list in the config for players and from fixed tables for enemies.
 */
#include "arena/UnitFactory.h"

#include "arena/level/LevelView.h"
#include "arena/player/SniperStrategy.h"
#include "arena/units/EnemyController.h"
#include "arena/units/PlayerController.h"
#include "arena/units/UnitView.h"
#include "core/injection/Context.h"
#include "core/injection/Injector.h"
#include "core/lifetime/DeferredDelete.h"
#include "core/pool/ComponentPoolFactory.h"
#include "core/utilities/MathUtil.h"
#include "game/config/GameConfig.h"
#include "game/config/SkinSet.h"
#include "platform/base/Assert.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "ui/GameView.h"

#include <algorithm>

#include <stdexcept>
#include <string>

namespace Game {

UnitFactory::UnitFactory() = default;

UnitFactory::~UnitFactory() = default;

void UnitFactory::Injections(Injection::Fields& fields) {
    fields.Add(_injector);
    fields.Add(_view);
    fields.Add(_context);
}

// The parameter's name is passed along only for the error text, so a bad list can be traced to its
// config entry.
UnitModel UnitFactory::PlayerModel(const Config::GameConfig& config, Config::GameParam skin) {
    return PlayerModel(config.GetStringValue(skin), Config::GameParamName(skin));
}

// Throws invalid_argument with the name, the list and the parser's reason when the list can't be
// parsed; no partly filled model gets out.
UnitModel UnitFactory::PlayerModel(std::string_view list, std::string_view name) {
    Config::SkinSet set;
    std::string problem;
    if (!Config::SkinSet::TryParse(list, &set, &problem))
        throw std::invalid_argument("skin list " + std::string(name) + " '" + std::string(list) +
                                    "': " + problem);
    UnitModel model;
    model[UnitAppearance::Body] = set.Body;
    model[UnitAppearance::Accessories] = set.Accessories;
    model[UnitAppearance::Hair] = set.Hair;
    model[UnitAppearance::Legs] = set.Legs;
    model[UnitAppearance::Item] = set.Item;
    // Channels are scaled from 0-255 to 0-1 before packing, so 51 becomes 0.2; alpha is fixed at
    // 1.
    model[UnitAppearance::Color] = ::Utilities::MathUtil::ColorToInt(
        Engine::Color{set.Red / 255.0f, set.Green / 255.0f, set.Blue / 255.0f, 1.0f});
    model[UnitAppearance::Face] = 0;
    return model;
}

UnitModel UnitFactory::EnemyModel(EnemyType type, int item) {
    Engine::Ensure(type == EnemyType::Default || type == EnemyType::Tank,
                   "UnitFactory::EnemyModel(): only plain and armoured enemies have a look");
    // Each look table is read by position: hair, accessories, body, legs, face. A reordered table
    // would dress enemies wrongly without any error.
    const std::array<int, 5>& look = type == EnemyType::Tank ? kEnemyTank : kEnemyDefault;
    UnitModel model;
    model[UnitAppearance::Hair] = look[0];
    model[UnitAppearance::Accessories] = look[1];
    model[UnitAppearance::Body] = look[2];
    model[UnitAppearance::Legs] = look[3];
    model[UnitAppearance::Face] = look[4];
    model[UnitAppearance::Item] = item;
    model[UnitAppearance::Color] = ::Utilities::MathUtil::ColorToInt(kEnemyColor);
    return model;
}

namespace {

// Looks the level up afresh on each call, so units use the pools of whatever level the view holds
// now. A missing view, level object or LevelView component all fail with the caller's message.
LevelView& LevelOf(const UI::GameView* view, const char* operation) {
    Engine::Ensure(view != nullptr, operation);
    Engine::GameObject* level = view->LevelObject();
    LevelView* levelView = level != nullptr ? level->GetComponent<LevelView>() : nullptr;
    Engine::Ensure(levelView != nullptr, operation);
    return *levelView;
}

} // namespace

// Takes ownership in `_units` and returns the plain pointer in its concrete type; that pointer is
// good until the unit is passed to Free and then deleted.
template <class T>
T* UnitFactory::Keep(std::unique_ptr<T> unit) {
    T* raw = unit.get();
    _units.push_back(std::move(unit));
    return raw;
}

// The view may have served an earlier unit, so name, position, bag, parachute, collider size,
// speed, layer and model are all set again here. The caller gets a pointer it does not own.
EnemyController* UnitFactory::GetEnemy(std::string_view name, Engine::Vector3 position, float sizeCollider,
                                       EnemyType type) {
    Engine::Ensure(type == EnemyType::Default || type == EnemyType::Tank,
                   "UnitFactory::GetEnemy(): only plain and armoured enemies are built");
    Engine::Ensure(_context != nullptr && _injector != nullptr,
                   "UnitFactory::GetEnemy(): the factory was not injected");
    LevelView& level = LevelOf(_view, "UnitFactory::GetEnemy(): there is no level view with pools");
    auto* view = level.EnemyPoolFactory()->Get<UnitView>();
    Engine::Ensure(view != nullptr, "UnitFactory::GetEnemy(): the enemy pool has no unit template");
    view->GetGameObject().SetName(std::string(name));
    view->GetTransform().SetPosition(position);
    view->SetBag(true);
    view->SetParachute(false);

    EnemyController* enemy = Keep(std::make_unique<EnemyController>(view, this, _context));
    // The view's start (recording the collider sizes) has to come before the hit zones grow.
    view->SetUnitSizeCollider(sizeCollider);
    view->SetAnimatorSpeed(1.0f);
    view->SetLayer(kUnitLayer);
    // The carried item is drawn at random from 1 upwards, so two enemies of one type can differ in
    // that alone.
    view->SetModel(EnemyModel(type, ::Utilities::MathUtil::RandomSystem(1, view->GetMaxItemCount())));
    // Set before injection, so whatever runs during Inject already sees the right type.
    enemy->Type = type;
    _injector->Inject(enemy);
    return enemy;
}

// Works like GetEnemy but sets no position, leaving the placing to the caller, and uses the player
// pool, the player layer and an unscaled collider size of 1.
PlayerController* UnitFactory::GetPlayer(std::string_view name, Config::GameParam skin) {
    Engine::Ensure(_context != nullptr && _injector != nullptr,
                   "UnitFactory::GetPlayer(): the factory was not injected");
    LevelView& level = LevelOf(_view, "UnitFactory::GetPlayer(): there is no level view with pools");
    auto* view = level.PlayerPoolFactory()->Get<UnitView>();
    Engine::Ensure(view != nullptr, "UnitFactory::GetPlayer(): the player pool has no unit template");
    view->GetGameObject().SetName(std::string(name));
    view->SetBag(false);
    view->SetParachute(false);

    PlayerController* player = Keep(std::make_unique<PlayerController>(view, this, _context));
    view->SetUnitSizeCollider(1.0f);
    view->SetAnimatorSpeed(1.0f);
    view->SetLayer(kPlayerLayer);
    view->SetModel(PlayerModel(*_context->Get<Config::GameConfig>(), skin));
    _injector->Inject(player);
    // Given after injection, so the weapon is set on a player that has already been through the
    // injector.
    player->SetWeaponStrategy(std::make_shared<SniperStrategy>());
    view->PlayAnimation(AnimationType::Idle);
    return player;
}

// Does nothing without a view or an enemy pool, but a view that has no level still fails the check
// in LevelOf.
void UnitFactory::ReserveEnemies(int count) {
    if (_view == nullptr) return;
    LevelView& level = LevelOf(_view, "UnitFactory::ReserveEnemies(): there is no level view with pools");
    if (level.EnemyPoolFactory() != nullptr) level.EnemyPoolFactory()->Reserve(count);
}

// Returns only the view to its pool; the controller stays in `_units` until Free is called. A null
// unit, or a factory without a view, is ignored.
void UnitFactory::DisposeEnemy(UnitView* unit) {
    if (unit == nullptr || _view == nullptr) return;
    LevelOf(_view, "UnitFactory::DisposeEnemy(): there is no level view with pools")
        .EnemyPoolFactory()
        ->Release(unit);
}

void UnitFactory::DisposePlayer(UnitView* unit) {
    if (unit == nullptr || _view == nullptr) return;
    LevelOf(_view, "UnitFactory::DisposePlayer(): there is no level view with pools")
        .PlayerPoolFactory()
        ->Release(unit);
}

// Ends the factory's ownership without deleting at once, so a controller can be freed while one of
// its own methods is still running. A unit that is not in the list, such as one already freed, is
// ignored.
void UnitFactory::Free(UnitController* unit) {
    auto it =
        std::find_if(_units.begin(), _units.end(), [unit](const auto& kept) { return kept.get() == unit; });
    if (it == _units.end()) return;
    // Moved out before the erase, which would otherwise destroy the controller on the spot.
    std::unique_ptr<UnitController> parked = std::move(*it);
    _units.erase(it);
    Core::DeferredDelete::Current().Park(std::move(parked));
}

// Replaces the whole look of an existing view, including item and face, with the skin's current
// config text; pool and controller are not involved.
void UnitFactory::ApplyPlayerAppearance(UnitView* unit, Config::GameParam skin) const {
    Engine::Ensure(unit != nullptr, "UnitFactory::ApplyPlayerAppearance(): no unit");
    Engine::Ensure(_context != nullptr, "UnitFactory::ApplyPlayerAppearance(): the factory was not injected");
    unit->SetModel(PlayerModel(*_context->Get<Config::GameConfig>(), skin));
}

} // namespace Game
