#pragma once
// Shows the short-lived effects of combat: the sniper's muzzle flash on ADD_NEW_BULLET, blood where a
// unit is killed (UNIT_KILLED), money from a hit enemy's bag (DOLLAR_HIT) and from running enemies
// (DOLLAR_MOVE), impacts on the floor (FLOOR_HIT) and on props (ITEM_HIT_EFFECT), the fireball of
// every explosion (the player's ROCKET_EXPLOSIVE) and, HelicopterDestroyDelay seconds after the
// helicopter's HELICOPTER_HIT, its wreck in its place with the helicopter itself hidden.
//
// Every effect comes from the view's pools with an end time in game seconds and goes back once game
// time is past it (checked on POST_TICK), or when the module is disposed. The arena adds this module
// right after traffic, so its handlers of shared events run before those of later modules (the
// flash exists before the bullets module fires). The mini-game's effect module derives from it.
#include "core/modules/Module.h"
#include "core/timer/TimerDelayer.h"
#include "game/manager/GameEnums.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace Engine {
class Transform;
}
namespace Game {
class Effect;
class EffectView;
class GameManager;
class HelicopterController;
class PlayerController;
class UnitController;
} // namespace Game
namespace Game::Config {
class GameConfig;
}
namespace Game::Core {
class Timer;
}

namespace Game::Modules {

class EffectModule : public Level::Module<EffectView> {
public:
    // Live effects a stage starts with room for, so a busy stage does not grow the list.
    static constexpr int kReservedEffects = 64;

    explicit EffectModule(EffectView* view);
    ~EffectModule() override;

    void Initialize() override;
    void Dispose() override;

    // Live effects, in creation order.
    const std::vector<Effect*>& Effects() const { return _effects; }

protected:
    void Injections(Injection::Fields& fields) override;

private:
    // Enough free copies of every kind for a busy stage, so that no effect copies a template during
    // play; copies made for the first stage serve every later one.
    void WarmPools();
    template <class T>
    void Warm(int count, std::vector<Effect*>& taken);
    void ClearAllEffects();
    void TimerOnPOST_TICK();
    template <class T>
    T* CreateEffect(float duration);

    void Shoot(WeaponType type, UnitController* unit);
    void UnitHit(Engine::Vector3 position, Engine::Vector3 killedPosition, Engine::Transform* target);
    void DollarHit(Engine::Vector3 position);
    void DollarMove(Engine::Vector3 position);
    void OnHitFloor(Engine::Vector3 position);
    void OnHitItem(Engine::Vector3 position);
    void OnExplosionRocket(Engine::Vector3 position, bool isItem);
    void OnHelicopterHit();
    void OnHelicopterDestroy();
    // Turns `effect` to look at the player's unit, when there is one.
    void LookAtPlayer(Effect& effect) const;

    GameManager* _gameManager = nullptr;
    Core::Timer* _timer = nullptr;
    Config::GameConfig* _config = nullptr;

    Utilities::TimerDelayer _timerDelayer;
    std::vector<Effect*> _effects;
    // The senders subscribed to in Initialize, so Dispose leaves the same ones.
    PlayerController* _player = nullptr;
    HelicopterController* _helicopter = nullptr;
};

} // namespace Game::Modules
