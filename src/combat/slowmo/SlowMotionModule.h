#pragma once
// The replays of the arena. When the detector raises START_SLOW_MOTION for the shot that ends a
// stage, time slows, input goes off and the bullet is aimed at its target's nearest body part.
// A quick follow-up shot only holds the slowed time (0.7 s of game time); otherwise the camera
// jumps just behind the player, flies towards the target while the bullet travels, holds on the kill
// and snaps back. An exploding prop (the player's ROCKET_EXPLOSIVE with isItem) slows time for
// 0.7 s without moving the camera. Every slow-down ends with time scale 1 and GAME_END, which the
// play state held back while the bullet replay ran; a bullet replay also gives input back, and
// the phase that follows takes it again as it needs.
//
// While automatic physics stepping is off (camera replays and the prop slow-down) the module steps
// the world by hand, kTimeStep a fixed step. The camera is the orbit camera of the game view; its
// moves are late-phase linear tweens in game time with the module as their id. The offsets of the
// camera's stations are those of a player looking along the world's back axis (+z behind it, -x to
// its right), turned with the player's yaw, so every pedestal of the ring gets the same shot:
// from just behind the player to a point past the middle of the shot, towards the target.
#include "combat/slowmo/SlowMoDetectionManager.h"
#include "core/modules/Module.h"
#include "platform/math/Vector3.h"

namespace Game {
class BaseBulletController;
class GameManager;
class PlayerController;
class UnitController;
} // namespace Game
namespace Game::Core {
class Timer;
}
namespace Game::Managers {
class InputManager;
}
namespace Game::UI {
class GameView;
}
namespace Engine {
class Transform;
}

namespace Game::Modules {

class SlowMotionModule final : public Level::Module<> {
public:
    enum class ExplosionStage : int { Start = 0, BulletTarget = 1, BulletTargetParachutist = 2 };

    static constexpr float kTimeStep = 0.01f;
    static constexpr float kDefaultTimeScale = 1.0f;
    static constexpr float kTimeScale = 0.2f;
    static constexpr float kTimeScaleParachutist = 0.25f;
    static constexpr float kHeightAnimation = -3.0f;
    static constexpr float kDurationAnimation = 0.5f;
    static constexpr float kDurationParachuteAnimation = 1.0f;
    static constexpr float kResetCamera = 0.1f;
    static constexpr float kDefaultAnimationTime = 0.7f;
    static constexpr float kBackOffset = 2.0f;
    static constexpr float kFogDistance = 2.0f;

    SlowMotionModule();
    ~SlowMotionModule() override;

    void Initialize() override;
    void Dispose() override;

    // A slow-down (bullet replay or prop) is running and has not yet raised its GAME_END.
    bool IsSlowed() const { return _isSlowed; }
    // A tap would restore normal speed now.
    bool IsSkip() const { return _isSkip; }
    Managers::SlowMotionEffect CurrentEffect() const { return _currentSlowMotionEffect; }
    UnitController* Target() const { return _target; }

protected:
    void Injections(Injection::Fields& fields) override;

private:
    void OnFIXED_TICK();
    void OnItemExplosive(Engine::Vector3 position, bool isItem);
    void StartSlowMotion();
    void OnStartSlowMotion(BaseBulletController* bullet);
    // The replay found nothing to show: give everything back and end as a replay ends.
    void CancelSlowMotion();
    void SavePositionAndRotation();
    void SetTimerToDefault(float timer);
    void SetAnimationStage(ExplosionStage stage, UnitController* enemy);
    void BulletTarget(Engine::Vector3 point, float duration);
    void LookTarget();
    void LookPlayer();
    void StopOnTarget();
    void OnResetCamera();
    void SlowMotionEnd();
    void CheckSpotSlowMotion();
    void SetTimeScale(float scale);
    void SetAutoSimulation(bool on);
    // Where `offset`, laid out for a player at yaw 180, lands from `origin` for this player.
    Engine::Vector3 InPlayerFrame(Engine::Vector3 origin, Engine::Vector3 offset) const;
    Engine::Transform& Camera() const;

    GameManager* _gameManager = nullptr;
    Managers::InputManager* _inputManager = nullptr;
    UI::GameView* _gameView = nullptr;
    Managers::SlowMoDetectionManager* _slowMoDetectionManager = nullptr;
    Core::Timer* _timer = nullptr;

    const Engine::Vector3 kStartPosition;
    PlayerController* _player = nullptr; // whose ROCKET_EXPLOSIVE is heard
    Engine::Vector3 _defaultPosition;
    Engine::Vector3 _defaultRotation; // Euler angles, degrees
    Managers::SlowMotionEffect _currentSlowMotionEffect = Managers::SlowMotionEffect::Default;
    ExplosionStage _nextStage = ExplosionStage::BulletTarget;
    UnitController* _target = nullptr;
    float _startDistance = 0.0f;
    bool _isBulletProcessOn = false;
    float _resetCamera = kResetCamera;
    bool _isSkip = false;
    bool _isSlowed = false;
    bool _subscribed = false;
};

} // namespace Game::Modules
