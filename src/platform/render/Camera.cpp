/*
 * Converts between world, viewport and screen coordinates for a perspective camera, and enters or
 * leaves the render world as the component is enabled, disabled or destroyed. Screen conversions
 * go through PixelRect() to viewport coordinates, and the viewport methods do the perspective work
 * with the field of view and Aspect(). Nothing is cached, so a changed target, screen size or
 * transform shows in the next call.
 */
#include "platform/render/Camera.h"

#include "platform/render/RenderTexture.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Screen.h"
#include "platform/scene/Transform.h"

#include <cmath>

namespace Engine {

Camera::Camera() {
    SetReceivesFrameCalls(false);
}

// The render slot is left out: the copy starts with a slot of its own and joins a world through
// its own OnEnable(). The target texture is shared with the original.
Camera::Camera(const Camera& other)
    : Component(other), _fieldOfView(other._fieldOfView), _near(other._near), _far(other._far),
      _clearFlags(other._clearFlags), _background(other._background), _depth(other._depth),
      _cullingMask(other._cullingMask), _target(other._target), _viewport(other._viewport),
      _isMain(other._isMain) {}

Camera::~Camera() {
    RenderWorld::Leave(*this);
}

void Camera::OnEnable() {
    RenderWorld::Join(*this);
}
void Camera::OnDisable() {
    RenderWorld::Leave(*this);
}

void Camera::SetFieldOfView(float degrees) {
    Ensure(degrees > 0.0f && degrees < 180.0f, "Camera::SetFieldOfView(): the angle must lie in (0, 180)");
    _fieldOfView = degrees;
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    Ensure(nearPlane > 0.0f && farPlane > nearPlane, "Camera::SetClipPlanes(): need 0 < near < far");
    _near = nearPlane;
    _far = farPlane;
}

void Camera::SetDepth(float depth) {
    _depth = depth;
    // Cameras are drawn by ascending depth, so a joined camera has to have the order rebuilt; one
    // outside a world has no order to refresh.
    if (_slot.world) _slot.world->MarkCameraOrderDirty();
}

Rect Camera::PixelRect() const {
    float w, h;
    if (_target) {
        w = static_cast<float>(_target->Width());
        h = static_cast<float>(_target->Height());
    } else {
        const Screen& screen = Screen::Current();
        w = static_cast<float>(screen.Width());
        h = static_cast<float>(screen.Height());
    }
    // Viewport {0.5, 0, 0.5, 1} on a 1920 x 1080 target gives x 960, y 0, width 960, height 1080.
    return {_viewport.x * w, _viewport.y * h, _viewport.width * w, _viewport.height * h};
}

int Camera::PixelWidth() const {
    return static_cast<int>(std::lround(PixelRect().width));
}
int Camera::PixelHeight() const {
    return static_cast<int>(std::lround(PixelRect().height));
}

float Camera::Aspect() const {
    Rect r = PixelRect();
    // An empty rectangle counts as square, which avoids a division by zero here.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    return Matrix4x4::View(t.Position(), t.Rotation());
}

Matrix4x4 Camera::ProjectionMatrix() const {
    return Matrix4x4::Perspective(_fieldOfView, Aspect(), _near, _far);
}

Vector3 Camera::ViewportToCameraDirection(float vx, float vy) const {
    // Half the view height at distance 1. At 60 degrees it is about 0.577, so with aspect 2 the
    // right edge (vx = 1) lies at x of about 1.155.
    float tanHalf = std::tan(_fieldOfView * kDeg2Rad * 0.5f);
    return {(vx * 2.0f - 1.0f) * tanHalf * Aspect(), (vy * 2.0f - 1.0f) * tanHalf, 1.0f};
}

Ray Camera::ViewportPointToRay(Vector3 viewportPoint) const {
    const Transform& t = GetTransform();
    Vector3 local = ViewportToCameraDirection(viewportPoint.x, viewportPoint.y);
    Quaternion rotation = t.Rotation();
    // The local direction has z = 1, so scaling it by _near lands on the near plane at any
    // viewport point, not at distance _near along the ray.
    return Ray(t.Position() + rotation * (local * _near), rotation * local);
}

Ray Camera::ScreenPointToRay(Vector3 screenPoint) const {
    Rect r = PixelRect();
    return ViewportPointToRay({(screenPoint.x - r.x) / r.width, (screenPoint.y - r.y) / r.height, 0.0f});
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewportPoint) const {
    const Transform& t = GetTransform();
    // Because z is 1 before scaling, viewportPoint.z is the depth along forward, not the
    // straight-line distance to the point.
    Vector3 local = ViewportToCameraDirection(viewportPoint.x, viewportPoint.y) * viewportPoint.z;
    return t.Position() + t.Rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    Rect r = PixelRect();
    return ViewportToWorldPoint(
        {(screenPoint.x - r.x) / r.width, (screenPoint.y - r.y) / r.height, screenPoint.z});
}

Vector3 Camera::WorldToViewportPoint(Vector3 worldPoint) const {
    const Transform& t = GetTransform();
    // Undoes position and rotation only; the transform's scale plays no part, just as in
    // ViewportToWorldPoint().
    Vector3 local = Quaternion::Inverse(t.Rotation()) * (worldPoint - t.Position());
    float tanHalf = std::tan(_fieldOfView * kDeg2Rad * 0.5f);
    // Dividing by z keeps the mirror image for points behind the camera, as the projection does.
    float z = std::fabs(local.z) > 1e-7f ? local.z : 1e-7f;
    float nx = local.x / (z * tanHalf * Aspect());
    float ny = local.y / (z * tanHalf);
    // Returns the real depth rather than the guarded divisor, so callers can still tell points
    // behind the camera by the sign.
    return {nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    Vector3 v = WorldToViewportPoint(worldPoint);
    Rect r = PixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

} // namespace Engine
