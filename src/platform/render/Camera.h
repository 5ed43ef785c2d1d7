#pragma once
// A perspective camera looking along its object's +Z. It measures itself against its target
// texture when it has one, else against the Screen; screen points are pixels from the bottom-left
// corner of that target, with z the distance along the camera's forward axis.
//
// The render world draws every enabled camera in ascending depth, each clearing as its flags say
// and drawing the layers of its culling mask into its target. One camera is flagged main: the one
// the game's screen rays and the floating texts go through.
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/render/RenderSlot.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"

#include <memory>

namespace Engine {

class RenderTexture;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera final : public Component {
public:
    Camera();
    Camera(const Camera& other);
    ~Camera() override;
    // Scene fields; "CullingMask" takes layer names (or "Everything", "Nothing", a number),
    // "Viewport" [x, y, width, height] and "TargetTexture" {"Width": w, "Height": h}.
    static void Describe(ComponentType<Camera>& t);

    // Vertical, in degrees.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees);
    float NearClipPlane() const { return _near; }
    float FarClipPlane() const { return _far; }
    void SetClipPlanes(float nearPlane, float farPlane);
    CameraClearFlags ClearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }
    Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(Color color) { _background = color; }
    float Depth() const { return _depth; }
    void SetDepth(float depth);
    LayerMask CullingMask() const { return _cullingMask; }
    void SetCullingMask(LayerMask mask) { _cullingMask = mask; }
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return _target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> target) { _target = std::move(target); }
    bool IsMain() const { return _isMain; }
    void SetMain(bool main) { _isMain = main; }
    // Part of the target drawn into, in 0..1 of its size.
    Rect Viewport() const { return _viewport; }
    void SetViewport(Rect viewport) { _viewport = viewport; }

    // The pixel rectangle drawn into, within the target (or the screen).
    Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix() const;

    // From the near plane through the screen point (x, y); the screen centre gives the forward axis.
    Ray ScreenPointToRay(Vector3 screenPoint) const;
    Ray ViewportPointToRay(Vector3 viewportPoint) const;
    // The world point at screen (x, y) and distance z in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    Vector3 ViewportToWorldPoint(Vector3 viewportPoint) const;
    // Pixels and the distance along forward; a point behind the camera gets a negative z.
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    Vector3 WorldToViewportPoint(Vector3 worldPoint) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    // Camera space: +Z forward, x and y scaled so the view edges are at +-1 for z = 1.
    Vector3 ViewportToCameraDirection(float vx, float vy) const;

    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    CameraClearFlags _clearFlags = CameraClearFlags::Skybox;
    Color _background{0.19f, 0.3f, 0.47f, 1.0f};
    float _depth = 0.0f;
    LayerMask _cullingMask = LayerMask::Everything();
    std::shared_ptr<RenderTexture> _target;
    Rect _viewport{0.0f, 0.0f, 1.0f, 1.0f};
    bool _isMain = false;
    RenderSlot _slot;
};

} // namespace Engine
