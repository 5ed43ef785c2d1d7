/*
 * Acts as the game's event hub: each Fire method passes its arguments to one event through
 * SafeInvoke, while the remaining methods query the enemy list and resolve explosions. Those
 * methods reach units through the HubUnits object in _units, which must be set before a unit is
 * looked up or an explosion is resolved. An explosion joins the two halves: it reads its radius
 * and force from the configuration, walks Enemies, and for each unit caught sends analytics,
 * raises events and kills the unit.
 */
#include "game/manager/GameManager.h"

#include "analytics/AnalyticManager.h"
#include "core/listeners/ActionExtentions.h"
#include "game/config/GameConfig.h"
#include "game/manager/HubUnits.h"
#include "platform/base/Assert.h"

#include <cmath>

namespace Game {

using Core::ActionExtentions;

// The model is loaded during construction, so it is ready before the hub can be used. SetExplosion
// later uses both pointers without a null test, so callers have to supply them.
GameManager::GameManager(Config::GameConfig* config, Managers::Analytic::AnalyticManager* analyticManager)
    : Model(GameModel::Load()), _config(config), _analyticManager(analyticManager) {}

GameManager::~GameManager() = default;

// The Fire methods change no field of the hub themselves; whatever follows from an event is up to
// its subscribers.
void GameManager::FireEscapeFromHelicopter() {
    ActionExtentions::SafeInvoke(ESCAPE_FROM_HELICOPTER);
}
void GameManager::FireAddNewRocket(Vector3 muzzlePosition, Engine::Ray ray, Engine::Vector2 position) {
    ActionExtentions::SafeInvoke(ADD_NEW_ROCKET, muzzlePosition, ray, position);
}
void GameManager::FireAddNewBullet(WeaponType type, UnitController* unit) {
    ActionExtentions::SafeInvoke(ADD_NEW_BULLET, type, unit);
}
void GameManager::FireSpeedUpBullets() {
    ActionExtentions::SafeInvoke(SPEED_UP_BULLETS);
}
void GameManager::FireFloorHit(Vector3 position) {
    ActionExtentions::SafeInvoke(FLOOR_HIT, position);
}
void GameManager::FireDollarHit(Vector3 position) {
    ActionExtentions::SafeInvoke(DOLLAR_HIT, position);
}
void GameManager::FireDollarMove(Vector3 position) {
    ActionExtentions::SafeInvoke(DOLLAR_MOVE, position);
}
void GameManager::FireItemHitEffect(Vector3 position) {
    ActionExtentions::SafeInvoke(ITEM_HIT_EFFECT, position);
}
void GameManager::FireGameBreak(GameBreakType type) {
    ActionExtentions::SafeInvoke(GAME_BREAK, type);
}
void GameManager::FireGameWin(GameWinType type) {
    ActionExtentions::SafeInvoke(GAME_WIN, type);
}
void GameManager::FireEndGame() {
    ActionExtentions::SafeInvoke(GAME_END);
}
void GameManager::FireLostGame() {
    ActionExtentions::SafeInvoke(LOST_GAME);
}
void GameManager::FireEndTransition() {
    ActionExtentions::SafeInvoke(END_TRANSITION);
}
void GameManager::FireNextLevel() {
    ActionExtentions::SafeInvoke(NEXT_LEVEL);
}
// SetExplosion passes the unit's position after its death first, and the centre of the blast as
// the point to look at.
void GameManager::FireKill(Vector3 position, Vector3 positionLookAt, Engine::Transform* target) {
    ActionExtentions::SafeInvoke(UNIT_KILLED, position, positionLookAt, target);
}
void GameManager::FireEnemyInFogOrHelicopter(Vector3 position, Vector3 positionLookAt,
                                             Engine::Transform* transform) {
    ActionExtentions::SafeInvoke(UNIT_IN_FOG, position, positionLookAt, transform);
}
void GameManager::FireAddNewIcon(float time, Engine::Transform* target) {
    ActionExtentions::SafeInvoke(UNIT_START_MOVE, time, target);
}
void GameManager::FireItemHit(Engine::RaycastHit raycastHit, Vector3 position) {
    ActionExtentions::SafeInvoke(ITEM_HIT, raycastHit, position);
}
void GameManager::FireItemRocketHit(Vector3 explosionPosition, Vector3 force, float radius) {
    ActionExtentions::SafeInvoke(ITEM_ROCKET_HIT, explosionPosition, force, radius);
}
void GameManager::FireSetNewLevel() {
    ActionExtentions::SafeInvoke(SET_NEW_LEVEL);
}
void GameManager::FireCreateUnit(UnitController* unit) {
    ActionExtentions::SafeInvoke(_createUnit, unit);
}
void GameManager::FireHitUnit(UnitController* unit) {
    ActionExtentions::SafeInvoke(_hitUnit, unit);
}
void GameManager::FireEnemyKill(Vector3 position, bool isHeadshot) {
    ActionExtentions::SafeInvoke(ENEMY_KILL, position, isHeadshot);
}
void GameManager::FireEnemiesKill(Vector3 position, int count) {
    ActionExtentions::SafeInvoke(ENEMIES_KILL, position, count);
}
void GameManager::FireFirstEnemyTap(UnitController* unit) {
    ActionExtentions::SafeInvoke(FIRST_ENEMY_TAP, unit);
}
void GameManager::FireFirstArmorEnemyTap(UnitController* unit) {
    ActionExtentions::SafeInvoke(FIRST_ARMOR_ENEMY_TAP, unit);
}
void GameManager::FireFirstParachutistEnemyTap(UnitController* unit) {
    ActionExtentions::SafeInvoke(FIRST_PARACHUTIST_TAP, unit);
}
void GameManager::FireFirstMiniGameEnemyTap(UnitController* unit) {
    ActionExtentions::SafeInvoke(FIRST_MINI_GAME_ENEMY_TAP, unit);
}
void GameManager::FireFirstHideEnemyTap(ItemView* item) {
    ActionExtentions::SafeInvoke(FIRST_HIDE_ENEMY_TAP, item);
}
void GameManager::FireFirstHelicopterTap(HelicopterController* helicopter) {
    ActionExtentions::SafeInvoke(FIRST_HELICOPTER_TAP, helicopter);
}
void GameManager::FireTutorialComplete() {
    ActionExtentions::SafeInvoke(TUTORIAL_COMPLETE);
}
void GameManager::FireAddItemHint(Vector3 position, ItemType type) {
    ActionExtentions::SafeInvoke(ADD_ITEM_HINT, position, type);
}
void GameManager::FireAddUnitHint(Vector3 position, EnemyType type) {
    ActionExtentions::SafeInvoke(ADD_UNIT_HINT, position, type);
}
void GameManager::FireAddHelicopterHint(Vector3 position) {
    ActionExtentions::SafeInvoke(ADD_HELICOPTER_HINT, position);
}
void GameManager::FireRemoveItemHints(ItemType type) {
    ActionExtentions::SafeInvoke(REMOVE_ITEM_HINTS, type);
}
void GameManager::FireRemoveUnitHints() {
    ActionExtentions::SafeInvoke(REMOVE_UNIT_HINTS);
}
void GameManager::FireRemoveHelicopterHints() {
    ActionExtentions::SafeInvoke(REMOVE_HELICOPTER_HINTS);
}

// Guards the dereference of _units. The text in `operation` names the calling method, so a failed
// check shows which call came before unit access was set.
HubUnits& GameManager::Units(const char* operation) const {
    Engine::Ensure(_units != nullptr, operation);
    return *_units;
}

// The fraction is cut, not rounded: 12.9 seconds is reported as 12.
int GameManager::ArenaSeconds() const {
    return static_cast<int>(Model.GetArenaTime());
}

int GameManager::CountAliveEnemies() const {
    // Returning before Units() is called means that an empty list can be counted even when no unit
    // access is set.
    if (Enemies.empty()) return 0;
    const HubUnits& units = Units("GameManager::CountAliveEnemies(): no unit access is set");
    int count = 0;
    // The list may still hold dead or escaped units, so its size is not the answer; a unit has to
    // pass both tests to count.
    for (const UnitController* unit : Enemies)
        if (units.IsAlive(*unit) && !units.IsEscaped(*unit)) ++count;
    return count;
}

// Kills living enemies near the blast and announces the result. Unit access and a player are
// required and are checked before anything is sent. `isItem` affects nothing here except the call
// to FireRocketExplosion.
void GameManager::SetExplosion(Vector3 explosionPosition, bool isItem) {
    HubUnits& units = Units("GameManager::SetExplosion(): no unit access is set");
    Engine::Ensure(Player != nullptr, "GameManager::SetExplosion(): there is no player");
    // LevelIndex starts at 0 but analytics gets the number plus one, so index 0 is reported as
    // level 1.
    _analyticManager->EventExplosiveActivated(Model.LevelIndex + 1, ArenaSeconds());
    units.FireRocketExplosion(*Player, explosionPosition, isItem);

    const float radius = _config->GetValue(Config::GameParam::BazookaHitRadius);
    const Vector3 force = _config->GetV3Value(Config::GameParam::BazookaExplosionForce);
    int count = 0;
    Vector3 lastPosition;
    // From the last to the first: a death may take the unit out of the list.
    for (std::size_t i = Enemies.size(); i-- > 0;) {
        // One death may remove several entries, so the index is compared with the current size
        // again. If handling index 4 of five enemies leaves two, indices 3 and 2 are skipped and
        // the walk resumes at 1.
        if (i >= Enemies.size()) continue;
        UnitController* unit = Enemies[i];
        const Vector3 position = units.Position(*unit);
        // Height is left out, so the blast reaches as a vertical cylinder: an offset of (3, 10, 4)
        // counts as distance 5 and is inside a radius of 6.
        const float dx = position.x - explosionPosition.x;
        const float dz = position.z - explosionPosition.z;
        // The negated comparison makes a NaN distance a miss, and a unit exactly at the radius is
        // missed too. The alive test keeps a unit that is already dead from being reported and
        // counted again.
        if (!(std::sqrt(dx * dx + dz * dz) < radius) || !units.IsAlive(*unit)) continue;
        SearchEventUnitKilled(unit);
        lastPosition = position;
        // The hit event goes out before Die, so its subscribers get the unit before this blast
        // kills it; the kill and dollar events follow the death.
        FireHitUnit(unit);
        // The pointer is still used below for position, view and bag. A death may take the unit
        // out of Enemies, but must not destroy it at once.
        units.Die(*unit);
        // Read again because the hit event and the death may have moved the unit. The earlier
        // position remains the one used for the group kill event.
        const Vector3 now = units.Position(*unit);
        FireKill(now, explosionPosition, units.ViewTransform(*unit));
        FireDollarHit(units.BagPosition(*unit));
        // The offset is not normalised, so its length scales the push, and force.y adds a fixed
        // upward part. With force (10, 5, 0) and offset (2, 0, 1) the impulse is (20, 5, 10).
        units.AddImpulse(*unit, (now - explosionPosition) * force.x + Vector3(0.0f, 1.0f, 0.0f) * force.y);
        ++count;
    }
    // Raised once per blast, not once per kill. The position is that of the last unit killed,
    // which means nothing when the count is 0.
    if (count >= 1) FireEnemiesKill(lastPosition, count);
    // Raised even when no enemy was hit, with the same radius and force as were used for the
    // units.
    FireItemRocketHit(explosionPosition, force, radius);
}

// Only reports the death, choosing the analytics event by the unit's kind; it does not touch the
// unit's state. A kind outside the three cases sends nothing.
void GameManager::SearchEventUnitKilled(UnitController* unit) {
    const int level = Model.LevelIndex + 1;
    switch (Units("GameManager::SearchEventUnitKilled(): no unit access is set").DefinitionEnemyType(*unit)) {
    case EnemyType::Default:
        _analyticManager->EventTargetKilled(level, ArenaSeconds());
        break;
    case EnemyType::Tank:
        _analyticManager->EventArmedKilled(level, ArenaSeconds());
        break;
    case EnemyType::Parachutist:
        _analyticManager->EventParachutistKilled(level, ArenaSeconds());
        break;
    default:
        break;
    }
}

// Maps a view back to its controller by pointer comparison, trying the player first and then the
// enemies in list order. The result is null when nothing matches, so callers must test it. Unit
// access is required even when there is no player and the list is empty.
UnitController* GameManager::FindUnitController(const UnitView* view) const {
    const HubUnits& units = Units("GameManager::FindUnitController(): no unit access is set");
    if (Player != nullptr) {
        UnitController* player = units.AsUnit(*Player);
        // The conversion from player to unit can give null, in which case the search simply goes
        // on to the enemies.
        if (player != nullptr && units.View(*player) == view) return player;
    }
    for (UnitController* unit : Enemies)
        if (units.View(*unit) == view) return unit;
    return nullptr;
}

} // namespace Game
