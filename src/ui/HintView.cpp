/*
 * Sets up the menu's character and applies the poses and camera settings that callers choose.
 * Awake settles which character is shown, copying the template if the scene gave no unit, and
 * moves the shadow's reference point onto that copy. SetPositionUnit works on the resulting unit,
 * so it has an effect only once there is one, while SetCamera needs just the camera.
 */
#include "ui/HintView.h"

#include "arena/units/UnitView.h"
#include "platform/base/Assert.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneValue.h"
#include "platform/scene/Transform.h"

#include <string>

namespace Game::UI {
namespace {

// `part` as a path of child names below `root` ("" for the root itself).
std::string PathBelow(const Engine::Transform& root, const Engine::Transform& part) {
    // Walks up from `part`, putting each parent's name in front: Hips below Model gives "Hips",
    // then "Model/Hips". The root's own name is left out. `part` must be the root or lie below it,
    // or the walk runs past the top of the hierarchy.
    std::string path;
    for (const Engine::Transform* t = &part; t != &root; t = t->Parent())
        path = path.empty() ? t->GetGameObject().Name() : t->GetGameObject().Name() + "/" + path;
    return path;
}

} // namespace

HintView::HintView() {
    SetReceivesFrameCalls(false);
}

void HintView::Describe(Engine::ComponentType<HintView>& t) {
    // Without a unit, Awake makes one from the template.
    t.Field("Unit", &HintView::_unit)
        .Optional()
        .Field("UnitTemplate", &HintView::_unitTemplate)
        .Field("Camera", &HintView::_camera)
        .Custom("RenderTexture",
                [](HintView& view, const Engine::SceneValue& value) {
                    int width = value.Member("Width").AsInt();
                    int height = value.Member("Height").AsInt();
                    if (width <= 0 || height <= 0)
                        value.Fail("a render texture needs a positive width and height");
                    // The texture is held by shared pointer, so a copied HintView refers to the
                    // same one.
                    view._renderTexture =
                        std::make_shared<Engine::RenderTexture>(width, height, "MenuPreview");
                })
        .Field("ShadowTransform", &HintView::_shadowTransform)
        .Field("UnitShadowRefTransform", &HintView::_unitShadowRefTransform);
}

void HintView::Awake() {
    // A unit given by the scene wins over the template; with neither, _unit stays null.
    if (_unit || !_unitTemplate) return;
    Engine::GameObject* copy = GetGameObject().GetScene().Instantiate(*_unitTemplate, &GetTransform());
    // Renaming the copy does not disturb the lookup below, since paths omit the root's name.
    copy->SetName("Unit");
    _unit = copy->GetComponent<UnitView>();
    Engine::Ensure(_unit != nullptr, "HintView::Awake(): the unit template has no UnitView");
    const Engine::Transform& original = _unitTemplate->GetTransform();
    // A reference outside the template is kept as it is. This test also meets PathBelow's
    // precondition.
    if (_unitShadowRefTransform &&
        (_unitShadowRefTransform == &original || _unitShadowRefTransform->IsChildOf(original))) {
        std::string path = PathBelow(original, *_unitShadowRefTransform);
        Engine::GameObject* part = path.empty() ? copy : copy->FindChild(path);
        // Falls back to the copy's root when no child matches the path, so the reference never
        // stays on the template.
        _unitShadowRefTransform = part ? &part->GetTransform() : &copy->GetTransform();
    }
}

void HintView::SetCamera(bool active, Engine::CameraClearFlags clearFlags,
                         std::shared_ptr<Engine::RenderTexture> target) {
    GetGameObject().SetActive(active);
    Engine::Ensure(_camera != nullptr, "HintView::SetCamera(): the preview has no camera");
    _camera->SetClearFlags(clearFlags);
    _camera->SetTargetTexture(std::move(target));
}

void HintView::SetPositionUnit(bool active, Engine::Vector3 localPosition, Engine::Vector3 scale,
                               Engine::Vector3 eulerAngles) {
    // The pose is dropped, not remembered, when there is no unit yet.
    if (!_unit) return;
    _unit->GetGameObject().SetActive(active);
    Engine::Transform& transform = _unit->GetTransform();
    transform.SetLocalPosition(localPosition);
    transform.SetLocalScale(scale);
    // The rotation is set in world space, so 180 degrees of yaw stays 180 even if the preview's
    // own object is turned by 30.
    transform.SetEulerAngles(eulerAngles);
}

} // namespace Game::UI
