#pragma once
// The enemies' way out and the last target of a progress block. The helicopter hovers outside the
// fog, straight across the fog centre from the player, with its rope down; escaping enemies climb
// it. At the last stage of a block the play state sends it off (MoveHelicopterFromPoint): it
// climbs, flies away from the player, and if no rocket stops it the stage is lost.
//
// It moves along a Path by Progress, the travelled fraction from 0 to 1; at construction it either
// flies in (the first stage of a block) or is put at the hover point at once. While it hovers,
// Progress is 0: the play state starts the fly-off only from there. Every tween it makes has the
// controller as its id, so StopHelicopter, SetDefaultHeight and Dispose stop them all at once.
//
// The play states create one per stage and keep it as GameManager::Helicopter.
#include "core/injection/IDisposable.h"
#include "core/listeners/Event.h"
#include "platform/math/Vector3.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {
class Collider;
class Transform;
} // namespace Engine

namespace Game::Config {
class GameConfig;
}

namespace Game::UI {
class GameView;
}

namespace Game {

class GameManager;
class HelicopterView;
class Path;

class HelicopterController final : public Injection::IDisposable {
public:
    static constexpr Engine::Vector3 kRopePosition{0.00469f, 0.0604f, 0.001f}; // rope once arrived
    static constexpr Engine::Vector3 kStartPointPosition{0.0f, 0.05f, -0.05f}; // the target point
    // The colliders that count as hits.
    static constexpr std::array<std::string_view, 3> kHelicopterParts{"Base", "Heli", "Tail"};
    static constexpr float kOffsetEscape = 24.0f;
    static constexpr float kOffsetAfterFog = 3.0f;
    static constexpr float kAngleOffset = 90.0f;
    static constexpr float kAngleLerpFactor = 5.0f;
    static constexpr float kOffsetToChangeHeight = 0.01f;
    static constexpr float kDurationIDLEHelicopter = 3.0f; // seconds of one bob
    static constexpr float kTimeToRotate = 0.5f;           // seconds
    static constexpr float kArrivalHeight = 12.0f;         // where the flight in starts
    static constexpr float kFlyOffClimb = 3.0f;            // how far it rises before it leaves

    HelicopterController(HelicopterView* view, Config::GameConfig* config, GameManager* gameManager,
                         UI::GameView* gameView);
    ~HelicopterController() override;
    HelicopterController(const HelicopterController&) = delete;
    HelicopterController& operator=(const HelicopterController&) = delete;

    // A rocket struck (the effects start the explosion after HelicopterDestroyDelay).
    Core::Event<> HELICOPTER_HIT;
    // The helicopter is destroyed.
    Core::Event<> HELICOPTER_KILLED;

    Engine::Vector3 Position() const;
    void SetPosition(Engine::Vector3 position);
    // Local Euler angles.
    Engine::Vector3 Rotation() const;
    void SetRotation(Engine::Vector3 eulerAngles);
    Engine::Transform& HelicopterTransform() const;
    HelicopterView* View() const { return _view; }

    // The travelled fraction of the current path. Setting it places the helicopter there and turns
    // it towards the path's heading; -1 is ignored.
    float Progress() const { return _progress; }
    void SetProgress(float progress);

    bool IsDestroy() const { return _isDestroy; }
    void SetIsActive(bool active) { SetVisibleHelicopter(active); }
    void SetVisibleHelicopter(bool visible);

    // A new path; Progress goes to 0. Returns the flight time along it at HelicopterSpeed.
    float SetPath(std::vector<Engine::Vector3> points);
    // The fly-off at the end of a block; returns its flight time. When it completes the stage is
    // lost (LOST_GAME) and the helicopter hidden.
    float MoveHelicopterFromPoint();
    // Freezes the helicopter where it is (a rocket hit).
    void StopHelicopter();
    // Back at the hover position recorded when the bobbing began, in a new colour (the mini-game).
    void SetDefaultHeight();

    // True for the first hit on a collider named "Base", "Heli" or "Tail"; every later one is false.
    bool IsHitted(const Engine::Collider* collider);
    void FireHit();
    // IsDestroy becomes true, then HELICOPTER_KILLED.
    void FireKill();

    void Dispose() override;

private:
    void Arrive();
    void OnArrived();
    void StartIdle();
    // The point at radius `radius` and height `height` on the ray from the fog centre straight away
    // from the player.
    Engine::Vector3 GetPositionOnRadius(float radius, float height) const;
    float PlayerYaw() const;
    // The player's viewing direction, as the pedestal gives it.
    float PedestalAngles() const;
    void TweenProgress(float duration, void (*onComplete)(HelicopterController&));

    GameManager* _gameManager;
    UI::GameView* _gameView;
    Config::GameConfig* _config;
    HelicopterView* _view;
    std::unique_ptr<Path> _path;
    float _speed = 0.0f;
    float _progress = 0.0f;
    Engine::Vector3 _defaultHeight;
    bool _isHit = false;
    bool _isDestroy = false;
};

} // namespace Game
