#pragma once
// The hub through which the game's parts talk. It holds the shared state of the current play
// (model, player, enemies, helicopter, fog, nearby props, which part of the level runs) and 37
// events. Parts raise an event here and subscribe to the events they react to; they never call
// each other for game events. Every event runs its handlers in the order they were added, runs a
// handler added twice twice, removes the last matching registration, and lets changes made during
// a raise apply from the next raise. The hub also applies a rocket's area damage (SetExplosion).
//
// Created by the initialise state (it loads the saved model) and installed into the root context.
#include "core/injection/IDisposable.h"
#include "core/listeners/Event.h"
#include "game/manager/GameEnums.h"
#include "game/manager/HubFwd.h"
#include "game/manager/SubscribeOnly.h"
#include "game/model/GameModel.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

#include <vector>

namespace Engine {
class Transform;
}

namespace Game::Config {
class GameConfig;
}

namespace Game::Managers::Analytic {
class AnalyticManager;
}

namespace Game {

class HubUnits;

class GameManager : public Injection::IDisposable {
    template <class... Args>
    using Event = Core::Event<Args...>;
    using Vector3 = Engine::Vector3;

public:
    GameManager(Config::GameConfig* config, Managers::Analytic::AnalyticManager* analyticManager);
    ~GameManager() override;
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // Nothing to release: subscribers remove their own handlers.
    void Dispose() override {}

    // Shared play state.
    GameModel Model;
    PlayerController* Player = nullptr;
    std::vector<UnitController*> Enemies; // all enemies of the current play, alive or not
    HelicopterController* Helicopter = nullptr;
    FogController* Fog = nullptr;
    std::vector<ItemView*> NearItems;
    States::GamePartType GamePartType = States::GamePartType::Arena;
    bool IsNextWave = false;
    bool IsTransition = false;

    // Events.
    Event<> ESCAPE_FROM_HELICOPTER;
    Event<Vector3, Engine::Ray, Engine::Vector2> ADD_NEW_ROCKET; // muzzle, tap ray, tap position
    Event<WeaponType, UnitController*> ADD_NEW_BULLET;
    Event<> SPEED_UP_BULLETS;
    Event<Vector3> FLOOR_HIT;
    Event<Vector3> DOLLAR_HIT;
    Event<Vector3> DOLLAR_MOVE;
    Event<Vector3> ITEM_HIT_EFFECT;
    Event<GameBreakType> GAME_BREAK;
    Event<GameWinType> GAME_WIN;
    Event<> GAME_END;
    Event<> LOST_GAME;
    Event<> END_TRANSITION;
    Event<> NEXT_LEVEL;
    Event<Vector3, Vector3, Engine::Transform*> UNIT_KILLED; // position, look-at, target
    Event<Vector3, Vector3, Engine::Transform*> UNIT_IN_FOG;
    Event<float, Engine::Transform*> UNIT_START_MOVE; // expected arrival, target
    Event<Engine::RaycastHit, Vector3> ITEM_HIT;
    Event<Vector3, Vector3, float> ITEM_ROCKET_HIT; // explosion position, force, radius
    Event<> SET_NEW_LEVEL;

private:
    Event<UnitController*> _createUnit;
    Event<UnitController*> _hitUnit;

public:
    SubscribeOnly<UnitController*> CREATE_UNIT{_createUnit};
    SubscribeOnly<UnitController*> HIT_UNIT{_hitUnit};
    Event<Vector3, bool> ENEMY_KILL;  // position, head shot
    Event<Vector3, int> ENEMIES_KILL; // position, count
    Event<UnitController*> FIRST_ENEMY_TAP;
    Event<UnitController*> FIRST_ARMOR_ENEMY_TAP;
    Event<UnitController*> FIRST_PARACHUTIST_TAP;
    Event<UnitController*> FIRST_MINI_GAME_ENEMY_TAP;
    Event<ItemView*> FIRST_HIDE_ENEMY_TAP;
    Event<HelicopterController*> FIRST_HELICOPTER_TAP;
    Event<> TUTORIAL_COMPLETE;
    Event<Vector3, ItemType> ADD_ITEM_HINT;
    Event<Vector3, EnemyType> ADD_UNIT_HINT;
    Event<Vector3> ADD_HELICOPTER_HINT;
    Event<ItemType> REMOVE_ITEM_HINTS;
    Event<> REMOVE_UNIT_HINTS;
    Event<> REMOVE_HELICOPTER_HINTS;

    // Raise operations: each raises its event with exactly its arguments.
    void FireEscapeFromHelicopter();
    void FireAddNewRocket(Vector3 muzzlePosition, Engine::Ray ray, Engine::Vector2 position);
    void FireAddNewBullet(WeaponType type, UnitController* unit);
    void FireSpeedUpBullets();
    void FireFloorHit(Vector3 position);
    void FireDollarHit(Vector3 position);
    void FireDollarMove(Vector3 position);
    void FireItemHitEffect(Vector3 position);
    void FireGameBreak(GameBreakType type);
    void FireGameWin(GameWinType type);
    void FireEndGame();
    void FireLostGame();
    void FireEndTransition();
    void FireNextLevel();
    void FireKill(Vector3 position, Vector3 positionLookAt, Engine::Transform* target);
    void FireEnemyInFogOrHelicopter(Vector3 position, Vector3 positionLookAt, Engine::Transform* transform);
    void FireAddNewIcon(float time, Engine::Transform* target);
    void FireItemHit(Engine::RaycastHit raycastHit, Vector3 position);
    void FireSetNewLevel();
    void FireCreateUnit(UnitController* unit);
    void FireHitUnit(UnitController* unit);
    void FireEnemyKill(Vector3 position, bool isHeadshot);
    void FireEnemiesKill(Vector3 position, int count);
    void FireFirstEnemyTap(UnitController* unit);
    void FireFirstArmorEnemyTap(UnitController* unit);
    void FireFirstParachutistEnemyTap(UnitController* unit);
    void FireFirstMiniGameEnemyTap(UnitController* unit);
    void FireFirstHideEnemyTap(ItemView* item);
    void FireFirstHelicopterTap(HelicopterController* helicopter);
    void FireTutorialComplete();
    void FireAddItemHint(Vector3 position, ItemType type);
    void FireAddUnitHint(Vector3 position, EnemyType type);
    void FireAddHelicopterHint(Vector3 position);
    void FireRemoveItemHints(ItemType type);
    void FireRemoveUnitHints();
    void FireRemoveHelicopterHints();

    // Enemies that are alive and have not escaped into the fog.
    int CountAliveEnemies() const;
    // A rocket's area damage at `explosionPosition`: every living enemy within BazookaHitRadius
    // (horizontally) is hit, dies and is pushed; props are told through ITEM_ROCKET_HIT.
    void SetExplosion(Vector3 explosionPosition, bool isItem);
    // The analytics kill event for this kind of enemy.
    void SearchEventUnitKilled(UnitController* unit);
    // The player if `view` is the player's, else the first enemy with that view, else null.
    UnitController* FindUnitController(const UnitView* view) const;

    // How the hub reaches the units (set by the arena once units exist).
    void SetUnits(HubUnits* units) { _units = units; }

private:
    void FireItemRocketHit(Vector3 explosionPosition, Vector3 force, float radius);
    HubUnits& Units(const char* operation) const;
    int ArenaSeconds() const;

    Config::GameConfig* _config;
    Managers::Analytic::AnalyticManager* _analyticManager;
    HubUnits* _units = nullptr;
};

} // namespace Game
