#pragma once
// The game's sounds. One service of the root context for the whole run (installed at start-up,
// started by the initialise state once the run's hub exists), because its sounds cross the
// states: button taps on every screen, the rotor through the arena and the helicopter phase, the
// stingers over the end screens, the mute toggles of the menu and the pause screen. It never
// reaches into the gameplay classes: it plays from the hub's events and from state it reads
// (the helicopter's position, a parachute being shown, the arena being won), and the engine's
// AudioSystem does the rest (distance, slow motion, pause, mute).
//
//   shot, enemy shot       ADD_NEW_BULLET (Sniper / EnemyRifle)
//   bazooka, rocket flight ADD_NEW_ROCKET; the flight loop ends at ITEM_ROCKET_HIT
//   body hit, armour off   HIT_UNIT (an armoured enemy sheds its armour instead)
//   head-shot              ENEMY_KILL with the head-shot flag
//   body falling           UNIT_KILLED, kBodyFallDelay of game time later
//   props                  ITEM_HIT by the prop's ItemType; explosions at ITEM_ROCKET_HIT
//   duel warning           UNIT_START_MOVE in the mini-game
//   kill series            ENEMY_KILL / ENEMIES_KILL, counted as the kill messages count them
//   lose / win             LOST_GAME / the arena state turning won
//   rotor, parachute       the hub's helicopter and the enemies' parachutes, read after each frame;
//                          the helicopter going down is an explosion and ends the rocket's flight
//   button taps            every button click of the event system
//
// The mute setting is its own key in the settings store ("1" muted, "0" not).
#include "core/injection/IDisposable.h"
#include "core/injection/Injectable.h"
#include "game/manager/GameEnums.h"
#include "game/manager/HubFwd.h"
#include "platform/audio/AudioSystem.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

#include <array>
#include <string_view>
#include <vector>

namespace Engine {
class Button;
class Transform;
} // namespace Engine
namespace Injection {
class Context;
}
namespace Game {
class GameManager;
}
namespace Game::Config {
class GameConfig;
}
namespace Game::Core {
class Timer;
}
namespace Game::States {
class GameStateManager;
}
namespace Game::UI {
class GameView;
}

namespace Game::Audio {

class MuteToggleView;

enum class Sound : int {
    SniperShot,
    EnemyShot,
    Bazooka,
    RocketFlight,
    BodyHit,
    Headshot,
    ArmourOff,
    BodyFall,
    Explosion,
    Glass,
    Metal,
    Cardboard,
    Hydrant,
    Rotor,
    Parachute,
    Warning,
    KillDouble,
    KillTriple,
    KillRampage,
    Tap,
    Win,
    Lose,
    Count
};

class SoundModule : public Injection::IDisposable, public Injection::Injectable {
public:
    static constexpr std::string_view kMutedKey = "muted";
    static constexpr float kBodyFallDelay = 0.55f;    // game seconds from the kill to the thud
    static constexpr float kRocketFlightLimit = 8.0f; // game seconds a flight loop plays at most
    static constexpr int kMaxDelayed = 8;
    static constexpr float kExplosionGap = 0.25f; // game seconds within which two blasts are one
    static constexpr std::array<std::string_view, static_cast<int>(Sound::Count)> kClipNames = {
        "sniper_shot",  "enemy_shot", "bazooka",   "rocket_flight", "body_hit",    "headshot",
        "armour_off",   "body_fall",  "explosion", "glass",         "metal",       "cardboard",
        "hydrant",      "rotor",      "parachute", "warning",       "kill_double", "kill_triple",
        "kill_rampage", "tap",        "win",       "lose"};

    SoundModule();
    ~SoundModule() override;
    SoundModule(const SoundModule&) = delete;
    SoundModule& operator=(const SoundModule&) = delete;

    // Loads the clips, applies the saved mute setting and starts listening to `hub`. Called again
    // with a new hub, it lets go of the old one first.
    void Initialize(GameManager* hub);
    void Dispose() override;

    bool Muted() const { return _muted; }
    // Saves the setting and applies it at once.
    void SetMuted(bool muted);

    // What a test may look at.
    Engine::ClipId Clip(Sound sound) const { return _clips[static_cast<int>(sound)]; }
    Engine::SoundHandle RotorSound() const { return _rotor; }
    Engine::SoundHandle RocketFlightSound() const { return _rocketFlight; }

protected:
    void Injections(Injection::Fields& fields) override;

private:
    Engine::SoundHandle Play(Sound sound, Engine::AudioGroup group = Engine::AudioGroup::Effects);
    Engine::SoundHandle PlayAt(Sound sound, Engine::Vector3 position, float referenceDistance = 8.0f);
    void Subscribe();
    void Unsubscribe();
    void FindToggles();
    void ShowMutedOnToggles();
    void CountKills(int count);

    void OnAddNewBullet(WeaponType type, UnitController* unit);
    void OnAddNewRocket(Engine::Vector3 muzzle, Engine::Ray ray, Engine::Vector2 position);
    void OnHitUnit(UnitController* unit);
    void OnEnemyKill(Engine::Vector3 position, bool isHeadshot);
    void OnEnemiesKill(Engine::Vector3 position, int count);
    void OnUnitKilled(Engine::Vector3 position, Engine::Vector3 lookAt, Engine::Transform* target);
    void OnItemHit(Engine::RaycastHit hit, Engine::Vector3 force);
    void OnItemRocketHit(Engine::Vector3 position, Engine::Vector3 force, float radius);
    void OnUnitStartMove(float time, Engine::Transform* target);
    void OnLostGame();
    void OnMuteToggled();
    void OnButtonClicked(Engine::Button& button);
    void OnTICK();
    void OnPOST_TICK();
    void FollowHelicopter(bool inArena);
    void PlayExplosion(Engine::Vector3 position);
    void WatchParachutes();

    Core::Timer* _timer = nullptr;
    States::GameStateManager* _gameStateManager = nullptr;
    UI::GameView* _gameView = nullptr;
    Injection::Context* _context = nullptr;

    Engine::AudioSystem* _audio = nullptr;
    GameManager* _hub = nullptr;
    float _killWindow = 0.0f; // CountKillTimer: game seconds a kill series stays open
    std::array<Engine::ClipId, static_cast<int>(Sound::Count)> _clips{};
    std::vector<MuteToggleView*> _toggles;
    bool _muted = false;
    int _clickListener = 0;

    struct Delayed {
        Sound sound = Sound::BodyFall;
        Engine::Vector3 position{};
        float timeLeft = 0.0f;
        bool pending = false;
    };
    std::array<Delayed, kMaxDelayed> _delayed{};

    Engine::SoundHandle _rotor;
    Engine::SoundHandle _rocketFlight;
    float _rocketFlightLeft = 0.0f;
    std::vector<const UnitController*> _openParachutes; // reserved: no allocation while playing
    int _killCount = 0;
    float _killSeriesEnd = 0.0f;
    bool _wasWon = false;
    bool _helicopterDestroyed = false;
    float _lastExplosionTime = -1.0f;
};

} // namespace Game::Audio
