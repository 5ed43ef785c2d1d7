/*
 * Places a hint's hand at a world point and its title above it, held within a band of the main
 * camera's screen. The clamping setters share one path: move the root, compute the title's point
 * with SetClampForTitle, then write it. That order matters, because the title hangs below the root
 * and would be carried along by a later move.
 */
#include "guidance/HintView.h"

#include "platform/base/Assert.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace Game::Modules {

namespace {

constexpr float kAngleOffset = 90.0f;

// Null when there is no render world or it has no main camera; the title is then left unclamped.
Engine::Camera* MainCamera() {
    Engine::RenderWorld* world = Engine::RenderWorld::TryCurrent();
    return world != nullptr ? world->MainCamera() : nullptr;
}

// The bounds may come in either order, since which corner has the larger world coordinate depends
// on where the camera faces; std::clamp needs low before high.
float Clamp(float value, float a, float b) {
    return std::clamp(value, std::min(a, b), std::max(a, b));
}

} // namespace

HintView::HintView() {
    SetReceivesFrameCalls(false);
}

void HintView::Describe(Engine::ComponentType<HintView>& t) {
    t.Field("Hand", &HintView::_hand).Field("Title", &HintView::_title);
}

Engine::Vector3 HintView::Position() const {
    return GetTransform().Position();
}

void HintView::SetPosition(Engine::Vector3 value) {
    GetTransform().SetPosition(value);
}

void HintView::SetTitlePosition(Engine::Vector3 value) {
    Engine::Ensure(_title != nullptr, "HintView::SetTitlePosition(): the hint has no title");
    _title->GetTransform().SetPosition(value);
}

Engine::Vector3 HintView::TitlePosition() const {
    // A hint without a title answers with its own position instead of failing.
    return _title != nullptr ? _title->GetTransform().Position() : Position();
}

void HintView::PositionWithClampUnitY(Engine::Vector3 value) {
    SetPosition(value);
    SetTitlePosition(SetClampForTitle(value, kScreenHeightOffset));
}

void HintView::PositionWithClampHelicopterY(Engine::Vector3 value) {
    SetPosition(value);
    SetTitlePosition(SetClampForTitle(value, kScreenHeightHelicopterOffset));
}

// With clampY at 1 the two corners swap top and bottom, and Clamp sorts them, so the title may use
// the full screen height. The drop is subtracted after the clamp and can therefore carry the title
// below that range.
void HintView::PositionParachutist(Engine::Vector3 value) {
    SetPosition(value);
    SetTitlePosition(SetClampForTitle(value, 1.0f) - Engine::Vector3{0.0f, kParachutistTitleDrop, 0.0f});
}

void HintView::PositionMiniGame(Engine::Vector3 value) {
    SetPosition(value);
    Engine::Ensure(_title != nullptr, "HintView::PositionMiniGame(): the hint has no title");
    // Set in local space and without a clamp, so the title keeps its place relative to the hint
    // wherever that goes.
    _title->GetTransform().SetLocalPosition({0.0f, kTitleHeight, 0.0f});
}

// Takes the yaw alone: a camera at yaw 30 turns the hint to 120, and its pitch and roll are
// dropped so the hint stays upright.
void HintView::LookAt(Engine::Vector3 euler) {
    GetTransform().SetEulerAngles({0.0f, euler.y + kAngleOffset, 0.0f});
}

// Not a plain getter: each call writes alpha 1 to the hand, so calling it during a blink makes the
// hand jump to opaque.
Engine::SpriteRenderer* HintView::GetSpriteRenderer() {
    Engine::Ensure(_hand != nullptr, "HintView::GetSpriteRenderer(): the hint has no hand");
    Engine::Color color = _hand->GetColor();
    color.a = 1.0f;
    _hand->SetColor(color);
    return _hand;
}

void HintView::SetTitle(std::string title) {
    Engine::Ensure(_title != nullptr, "HintView::SetTitle(): the hint has no title");
    _title->SetText(std::move(title));
}

const std::string& HintView::Title() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kNone;
    return _title != nullptr ? _title->Text() : kNone;
}

void HintView::ResetPosition() {
    SetPosition(Engine::Vector3::Zero());
    if (_title != nullptr) _title->GetTransform().SetPosition(Engine::Vector3::Zero());
}

Engine::Vector3 HintView::SetClampForTitle(Engine::Vector3 value, float clampY) const {
    Engine::Vector3 raised = value + Engine::Vector3{0.0f, kTitleHeight, 0.0f};
    const Engine::Camera* camera = MainCamera();
    if (camera == nullptr) return raised;
    const Engine::Vector3 eye = camera->GetTransform().Position();
    // Measured on the ground plane: a point 3 along x and 4 along z from the eye gives 5, whatever
    // its height.
    const float depth = std::hypot(value.x - eye.x, value.z - eye.z);
    const Engine::Rect screen = camera->PixelRect();
    // The lower margin corner; on a screen 1000 wide and 1000 high with clampY 0.15 it is pixel
    // (350, 150), and the opposite corner below is (650, 850).
    const Engine::Vector3 a = camera->ScreenToWorldPoint(
        {screen.x + kScreenWidthOffset * screen.width, screen.y + clampY * screen.height, depth});
    const Engine::Vector3 b =
        camera->ScreenToWorldPoint({screen.x + screen.width - kScreenWidthOffset * screen.width,
                                    screen.y + screen.height - clampY * screen.height, depth});
    // Each world axis is clamped by itself to the box between the two corners, so a title can
    // shift in depth as well as sideways.
    return {Clamp(raised.x, a.x, b.x), Clamp(raised.y, a.y, b.y), Clamp(raised.z, a.z, b.z)};
}

} // namespace Game::Modules
