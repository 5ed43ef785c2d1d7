#pragma once
// One rocket from firing to removal. The tap ray decides its end once, at firing:
// - it meets the helicopter: time nearly stops and the kill-cam runs in stages (the camera behind
//   the player, then following the rocket, swinging to where the parachutists will jump, watching
//   the explosion), the escapees become parachutists, the helicopter is destroyed, the player gets
//   the sniper rifle back and the camera snaps back;
// - it meets the floor: the explosion, with area damage, comes where the ray met the floor, 0.4 s
//   before the helicopter-distance flight time ends, whatever path the rocket took;
// - it meets nothing, or a unit collider that is not a hit on the helicopter (its rope, or a
//   helicopter already hit): the floor under the ray if there is one, else removal after 5 s.
// IsDestroy tells the module to take the rocket back. Every tween and delay of the controller is
// its own and ends with Dispose.
#include "combat/rockets/RocketsModule.h"
#include "core/timer/TimerDelayer.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

namespace Game::Modules {

class RocketsModule::RocketController {
public:
    enum class ExplosionStage : int {
        Start = 0,
        RocketTarget = 1,
        StartExplosionTarget = 2,
        EndExplosionTarget = 3,
        Parachutist = 4
    };
    // The rocket's end as the tap ray decided it.
    enum class Outcome { Helicopter, Floor, Nothing };

    static constexpr float kThirdPart = 3.0f;
    static constexpr float kTimeToMoveEndExplosion = 0.2f;
    static constexpr float kSpeedToRotate = 25.0f;
    static constexpr float kTimeToExplosion = 5.0f;
    static constexpr float kTimePreHit = 0.4f;

    const Engine::Vector3 kStartPositionOffset{-0.5f, 0.25f, 1.0f};
    const Engine::Vector3 kStartExplosionOffset{8.0f, 0.0f, -3.0f};
    const Engine::Vector3 kEndExplosionOffset{10.0f, 6.0f, -3.0f};
    const Engine::Vector2 kRocketTargetOffset{-1.0f, -3.0f}; // along world x and z
    const Engine::Vector2 kParachutistOffset{4.0f, -3.0f};

    RocketController(RocketView* rocketView, UI::GameView* gameView, Config::GameConfig* config,
                     GameManager* gameManager, Managers::HudManager* hudManager,
                     Managers::Analytic::AnalyticManager* analyticManager,
                     Managers::InputManager* inputManager, Core::Timer* timer, Engine::Vector2 screenPosition,
                     Managers::SlowMoDetectionManager* slowMoDetectionManager);
    virtual ~RocketController();
    RocketController(const RocketController&) = delete;
    RocketController& operator=(const RocketController&) = delete;

    virtual void Dispose();

    bool IsDestroy = false;
    RocketView* View() const { return _rocketView; }
    Outcome GetOutcome() const { return _outcome; }
    // The kill-cam is running (from the hit until the camera is back).
    bool IsKillCam() const { return _isKillCam; }
    float RocketTime() const { return _rocketTime; }

private:
    void OnTICK();
    void DestroyRocket();
    bool TryToHitSlowMo(const Engine::RaycastHit& hit);
    void TryToHitFloor(Engine::Vector3 point);
    void AimAtFloorOrNothing();
    void SetAnimationStage(ExplosionStage stage);
    void CameraMove(Engine::Vector3 to, float duration, void (*look)(RocketController&), ExplosionStage next,
                    bool toDestroy);
    void ExplosionTarget();
    void Explosion();
    void DestroyHelicopter();
    void LookRocket();
    void LookPlayer();
    void LookMiddleHelicopterAndRocket();
    // The stage's time scale: d / `realSeconds`, or 1 once the player has skipped to normal speed.
    float StageTimeScale(float d, float realSeconds, bool keepNormal) const;

    UI::GameView* _gameView;
    Config::GameConfig* _config;
    GameManager* _gameManager;
    Managers::HudManager* _hudManager;
    Managers::InputManager* _inputManager;
    Core::Timer* _timer;
    Managers::SlowMoDetectionManager* _slowMoDetectionManager;
    Managers::Analytic::AnalyticManager* _analyticManager;
    RocketView* _rocketView;

    Utilities::TimerDelayer _timerDelayer;
    float _rocketTime = 0.0f;
    Engine::Ray _saveRay;
    Engine::Vector3 _defaultPosition;
    Engine::Quaternion _defaultRotation;
    Outcome _outcome = Outcome::Nothing;
    bool _isKillCam = false;
    bool _subscribed = false;
};

} // namespace Game::Modules
