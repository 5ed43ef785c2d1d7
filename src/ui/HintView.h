#pragma once
// The menu's character preview: the character (Unit), a camera of its own that draws it, an
// off-screen target for that camera, a shadow under the character and the point on the character
// the shadow follows. While the menu is up the preview is active and its camera draws straight
// onto the screen over the main camera's picture, clearing only depth; while the menu is hidden it
// is inactive, its camera aimed at the off-screen target.
//
// Scene files cannot place a copy of a template, so the character may instead be given as
// UnitTemplate ("#Player"): the preview copies it under itself when it first wakes, and a
// UnitShadowRefTransform inside that template ("#Player/Model/Hips") then means the same place on
// the copy.
#include "core/utilities/BehaviourComponent.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"

#include <memory>

namespace Engine {
class RenderTexture;
}
namespace Game {
class UnitView;
}

namespace Game::UI {

class HintView : public ::Core::BehaviourComponent {
public:
    HintView();
    HintView(const HintView& other) = default;
    // "RenderTexture" is written {"Width": w, "Height": h}.
    static void Describe(Engine::ComponentType<HintView>& t);

    // Null until the scene gives a character (or a template of one) and the preview has woken.
    UnitView* Unit() const { return _unit; }
    Engine::Camera* Camera() const { return _camera; }
    const std::shared_ptr<Engine::RenderTexture>& RenderTexture() const { return _renderTexture; }
    Engine::Transform* ShadowTransform() const { return _shadowTransform; }
    Engine::Transform* UnitShadowRefTransform() const { return _unitShadowRefTransform; }

    // Activates or deactivates the preview and sets how its camera clears and where it draws (the
    // screen when `target` is null).
    void SetCamera(bool active, Engine::CameraClearFlags clearFlags,
                   std::shared_ptr<Engine::RenderTexture> target);
    // Places the character: local position and scale, world Euler angles.
    void SetPositionUnit(bool active, Engine::Vector3 localPosition, Engine::Vector3 scale,
                         Engine::Vector3 eulerAngles);

    void Awake() override;

private:
    UnitView* _unit = nullptr;
    Engine::GameObject* _unitTemplate = nullptr;
    Engine::Camera* _camera = nullptr;
    std::shared_ptr<Engine::RenderTexture> _renderTexture;
    Engine::Transform* _shadowTransform = nullptr;
    Engine::Transform* _unitShadowRefTransform = nullptr;
};

} // namespace Game::UI
