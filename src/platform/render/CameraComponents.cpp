/*
 * Describes how a camera is read from scene data and registers it under the name "Camera". Plain
 * values are bound straight to fields, while those that need a check or a conversion go through
 * small readers. Bad input is reported through Fail() on the offending value, so the error belongs
 * to that spot in the scene. The readers write the fields directly instead of calling the setters.
 */
#include "platform/render/CameraComponents.h"

#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneValue.h"

#include <string>

namespace Engine {
namespace {

// Accepts a number, one of two special names, or a list of layer names. Any other single string
// falls through to the list check and fails, so even one layer must be written as a list.
LayerMask ReadLayerMask(const SceneValue& value) {
    // The number is the mask itself, not a layer index; -1 converts to all 32 bits set.
    if (value.IsNumber()) return LayerMask{static_cast<std::uint32_t>(value.AsInt())};
    if (value.IsString()) {
        std::string name = value.AsString();
        if (name == "Everything") return LayerMask::Everything();
        if (name == "Nothing") return LayerMask::Nothing();
    }
    if (!value.IsArray())
        value.Fail("expected a list of layer names, \"Everything\", \"Nothing\" or a number");
    // Starting from Nothing makes an empty list select no layers, and naming a layer twice changes
    // nothing.
    LayerMask mask = LayerMask::Nothing();
    for (std::size_t i = 0; i < value.Size(); ++i) {
        SceneValue item = value.At(i);
        std::string name = item.AsString();
        int layer = Layers::NameToLayer(name);
        if (layer < 0) item.Fail("unknown layer '" + name + "'");
        mask = mask | LayerMask::Of(layer);
    }
    return mask;
}

float ReadPositive(const SceneValue& value) {
    float number = value.AsFloat();
    // Written as a negated comparison so that NaN is refused too; the field of view check does the
    // same.
    if (!(number > 0.0f)) value.Fail("expected a number above 0");
    return number;
}

} // namespace

void Camera::Describe(ComponentType<Camera>& t) {
    t.Custom("FieldOfView",
             [](Camera& camera, const SceneValue& value) {
                 float degrees = value.AsFloat();
                 if (!(degrees > 0.0f && degrees < 180.0f))
                     value.Fail("a field of view lies in (0, 180) degrees");
                 camera._fieldOfView = degrees;
             })
        .Custom("NearClipPlane",
                [](Camera& camera, const SceneValue& value) { camera._near = ReadPositive(value); })
        .Custom("FarClipPlane",
                [](Camera& camera, const SceneValue& value) { camera._far = ReadPositive(value); })
        .Field("ClearFlags", &Camera::_clearFlags)
        .Field("BackgroundColor", &Camera::_background)
        .Field("Depth", &Camera::_depth)
        .Custom("CullingMask",
                [](Camera& camera, const SceneValue& value) { camera._cullingMask = ReadLayerMask(value); })
        .Field("IsMain", &Camera::_isMain)
        .Custom("Viewport",
                [](Camera& camera, const SceneValue& value) {
                    if (value.Size() != 4) value.Fail("expected [x, y, width, height]");
                    camera._viewport = {value.At(0).AsFloat(), value.At(1).AsFloat(), value.At(2).AsFloat(),
                                        value.At(3).AsFloat()};
                })
        .Custom("TargetTexture",
                [](Camera& camera, const SceneValue& value) {
                    if (value.IsNull()) {
                        // With no target the camera measures itself against the Screen.
                        camera._target.reset();
                        return;
                    }
                    // The cast drops fractions, so 256.9 becomes 256.
                    int width = static_cast<int>(ReadPositive(value.Member("Width")));
                    int height = static_cast<int>(ReadPositive(value.Member("Height")));
                    // Each read creates a new texture, so two cameras described with equal sizes
                    // do not share one.
                    camera._target = std::make_shared<RenderTexture>(width, height);
                })
        .Enum<CameraClearFlags>({{"Skybox", CameraClearFlags::Skybox},
                                 {"SolidColor", CameraClearFlags::SolidColor},
                                 {"Depth", CameraClearFlags::Depth},
                                 {"Nothing", CameraClearFlags::Nothing}});
}

void RegisterCameraComponents() {
    ComponentRegistry::Register<Camera>("Camera", &Camera::Describe);
}

} // namespace Engine
