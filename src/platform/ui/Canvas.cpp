/*
 * Fits a UI tree to the screen and lists what it draws. NeedsLayout compares the current screen
 * size and scale factor with those of the last UpdateLayout, which sizes and places the root
 * rectangle and then lays out the subtree. Enabling the canvas joins it to the event system, and
 * disabling or destroying it leaves; the event system sorts the joined canvases by their sorting
 * order.
 */
#include "platform/ui/Canvas.h"

#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Canvas::Canvas() {
    SetReceivesFrameCalls(false);
}

// The laid-out values start at -1 in the copy, so it asks for a layout of its own, and it belongs
// to no event system until enabled.
Canvas::Canvas(const Canvas& other)
    : Component(other), _scaleMode(other._scaleMode), _referenceResolution(other._referenceResolution),
      _match(other._match), _constantScale(other._constantScale), _sortingOrder(other._sortingOrder) {}

Canvas::~Canvas() {
    EventSystem::Leave(*this);
}

void Canvas::Awake() {
    GetRectTransform();
}
void Canvas::OnEnable() {
    EventSystem::Join(*this);
}
void Canvas::OnDisable() {
    EventSystem::Leave(*this);
}

void Canvas::SetReferenceResolution(Vector2 resolution) {
    Ensure(resolution.x > 0.0f && resolution.y > 0.0f,
           "Canvas::SetReferenceResolution(): the size must be positive");
    _referenceResolution = resolution;
}

void Canvas::SetConstantScaleFactor(float factor) {
    Ensure(factor > 0.0f, "Canvas::SetConstantScaleFactor(): the factor must be positive");
    _constantScale = factor;
}

void Canvas::SetSortingOrder(int order) {
    _sortingOrder = order;
    if (_eventSystem) _eventSystem->_canvasesDirty = true;
}

Vector2 Canvas::ScreenSize() const {
    const Screen& screen = Screen::Current();
    return {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

float Canvas::ScaleFactor() const {
    if (_scaleMode == CanvasScaleMode::ConstantPixelSize) return _constantScale;
    Vector2 screen = ScreenSize();
    // Blending logarithms treats doubling and halving alike: against 1080 x 1920, a 2160 x 1920
    // screen gives 1 and 0, so match 0.5 yields 2^0.5, about 1.41, and match 1 yields 1.
    float logWidth = std::log2(screen.x / _referenceResolution.x);
    float logHeight = std::log2(screen.y / _referenceResolution.y);
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, Mathf::Clamp01(_match)));
}

Vector2 Canvas::CanvasSize() const {
    return ScreenSize() / ScaleFactor();
}

RectTransform& Canvas::GetRectTransform() {
    RectTransform* rect = GetComponent<RectTransform>();
    return rect ? *rect : *GetGameObject().AddComponent<RectTransform>();
}

bool Canvas::NeedsLayout() const {
    return !(ScreenSize() == _laidOutScreen) || ScaleFactor() != _laidOutScale;
}

void Canvas::UpdateLayout() {
    Vector2 screen = ScreenSize();
    float scale = ScaleFactor();
    RectTransform& rect = GetRectTransform();
    rect._anchorMin = rect._anchorMax = Vector2::Zero();
    rect._pivot = {0.5f, 0.5f};
    rect._sizeDelta = screen / scale;
    Transform& t = GetTransform();
    Vector3 center{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
    if (!(t.LocalPosition() == center)) t.SetLocalPosition(center);
    if (!(t.LocalRotation() == Quaternion::Identity())) t.SetLocalRotation(Quaternion::Identity());
    Vector3 scaling{scale, scale, 1.0f};
    if (!(t.LocalScale() == scaling)) t.SetLocalScale(scaling);
    rect.LayoutSubtree();
    // These are the values read at the start, so a screen change during the layout still shows up
    // in NeedsLayout.
    _laidOutScreen = screen;
    _laidOutScale = scale;
}

namespace {
void Collect(const GameObject& o, std::vector<Graphic*>& out) {
    // An inactive object hides its whole subtree, while a disabled graphic drops only itself.
    if (!o.ActiveInHierarchy()) return;
    std::size_t first = out.size();
    o.GetComponents(out);
    // Earlier objects' graphics already sit in the list, so only those just appended are filtered.
    out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                             [](const Graphic* g) { return !g->Enabled(); }),
              out.end());
    for (int i = 0, n = o.ChildCount(); i < n; ++i) Collect(*o.ChildObject(i), out);
}
} // namespace

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const {
    out.clear();
    Collect(GetGameObject(), out);
}

} // namespace Engine
