/*
 * Places a camera relative to a target transform, either in one jump or by one limited step. The
 * placing methods share a pattern: build a rotation from pitch and yaw, write it to the camera,
 * rotate an offset whose negative z means backward, and add it to the target's position. The
 * target is passed in on each call and not kept, so callers must supply it every time.
 */
#include "ui/CameraOrbit.h"

#include "game/config/GameConfig.h"
#include "platform/base/Assert.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"

namespace Game::UI {
namespace {

// Roll is dropped, so a target that leans sideways does not tilt the horizon.
Engine::Quaternion PitchAndYaw(Engine::Vector3 euler) {
    return Engine::Quaternion::Euler(euler.x, euler.y, 0.0f);
}

} // namespace

CameraOrbit::CameraOrbit() {
    SetReceivesFrameCalls(false);
}

void CameraOrbit::Describe(Engine::ComponentType<CameraOrbit>& t) {
    t.Field("Camera", &CameraOrbit::_camera);
}

// The placing methods call this before they use _camera directly, so their later SetFieldOfView
// calls rely on this check.
Engine::Transform& CameraOrbit::CameraTransform() const {
    Engine::Ensure(_camera != nullptr, "CameraOrbit: the orbit has no camera");
    return _camera->GetTransform();
}

void CameraOrbit::Init(const Engine::Transform& target, const Config::GameConfig& gameConfig) {
    float distance = gameConfig.GetValue(Config::GameParam::DistanceCamera);
    Engine::Vector3 aim = target.Position() +
                          Engine::Vector3{0.0f, gameConfig.GetValue(Config::GameParam::CameraYOffset), 0.0f};
    Engine::Quaternion rotation = PitchAndYaw(target.EulerAngles());
    Engine::Transform& camera = CameraTransform();
    camera.SetRotation(rotation);
    // The aim point was raised along the world's up axis, so pitch swings the camera around that
    // point without shifting it.
    camera.SetPosition(aim + rotation * Engine::Vector3{0.0f, 0.0f, -distance});
    _camera->SetFieldOfView(kMaxFov);
}

void CameraOrbit::InitForState(const Engine::Transform& target, const Config::GameConfig& config,
                               float multiplyPositionCamera) {
    Engine::Quaternion rotation = PitchAndYaw(target.EulerAngles());
    Engine::Transform& camera = CameraTransform();
    camera.SetRotation(rotation);
    // Here the height is rotated too, so pitch also tilts the 2 units of lift.
    camera.SetPosition(target.Position() +
                       rotation * Engine::Vector3{0.0f, kCameraHeight, -multiplyPositionCamera});
    _camera->SetFieldOfView(kMaxFov);
}

void CameraOrbit::ApplyRotateAndPosition(const Engine::Transform& target, Engine::Vector3 euler,
                                         const Config::GameConfig& config, float unitSpeed,
                                         float multiplyPositionForwardCamera,
                                         float multiplyPositionUpCamera) {
    Engine::Quaternion rotation = PitchAndYaw(euler);
    Engine::Transform& camera = CameraTransform();
    camera.SetRotation(rotation);
    Engine::Vector3 wanted =
        target.Position() + rotation * Engine::Vector3{0.0f, multiplyPositionUpCamera + kCameraHeight,
                                                       -multiplyPositionForwardCamera};
    // With unitSpeed 3 and a frame of 0.02 s the step is (3 + 9) x 0.02 = 0.24 units. Adding the
    // unit's speed lets the camera gain on a target moving that fast.
    float step = (unitSpeed + kCameraSpeed) * Engine::Clock::Current().DeltaTime();
    camera.SetPosition(Engine::Vector3::MoveTowards(camera.Position(), wanted, step));
    _camera->SetFieldOfView(kMaxFov);
}

void CameraOrbit::SetTarget(const Engine::Transform* target) {
    // Only the enabled state changes; the pointer is not stored.
    SetEnabled(target != nullptr);
}

} // namespace Game::UI
