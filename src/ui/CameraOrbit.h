#pragma once
// The component that carries the game camera. It never moves by itself: the arena places it once
// behind the sniper (Init), the mini-game's states place it close (InitForState) and then call one
// follow step a frame (ApplyRotateAndPosition), and other parts tween the camera's transform
// directly. The rotation always follows at once; only the follow step's position lags. Every call
// sets the field of view to kMaxFov.
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace Engine {
class Camera;
}
namespace Game::Config {
class GameConfig;
}

namespace Game::UI {

class CameraOrbit : public Engine::Component {
public:
    // Above the target's feet: over the head of our 1.8 m characters, so the close mini-game views
    // look past the sniper at the enemy it faces rather than into its back.
    static constexpr float kCameraHeight = 2.0f;
    static constexpr float kDefaultDistance = 0.7f;
    static constexpr float kMaxFov = 60.0f;
    static constexpr float kCameraSpeed = 9.0f;

    CameraOrbit();
    CameraOrbit(const CameraOrbit& other) = default;
    static void Describe(Engine::ComponentType<CameraOrbit>& t);

    Engine::Camera* Camera() const { return _camera; }
    void SetCamera(Engine::Camera* camera) { _camera = camera; }

    // Behind the target at DistanceCamera, looking along the target's pitch and yaw from
    // CameraYOffset above it.
    void Init(const Engine::Transform& target, const Config::GameConfig& gameConfig);
    // At once, close behind the target: `multiplyPositionCamera` back and kCameraHeight up in the
    // target's frame.
    void InitForState(const Engine::Transform& target, const Config::GameConfig& config,
                      float multiplyPositionCamera);
    // One follow step: turns to (euler.x, euler.y) at once and moves toward the point f back and
    // u + kCameraHeight up in that frame by at most (unitSpeed + kCameraSpeed) x scaled frame time.
    void ApplyRotateAndPosition(const Engine::Transform& target, Engine::Vector3 euler,
                                const Config::GameConfig& config, float unitSpeed,
                                float multiplyPositionForwardCamera, float multiplyPositionUpCamera);
    // On with a target, off without one.
    void SetTarget(const Engine::Transform* target);

private:
    Engine::Transform& CameraTransform() const;

    Engine::Camera* _camera = nullptr;
};

} // namespace Game::UI
