/*
 * Works out a UI rectangle from its parent's and keeps the object's Transform in step with it. The
 * anchor, pivot and size setters store a value and mark the component dirty; the work waits until
 * SetAnchoredPosition or ScreenRect calls EnsureLayout, which lays out from the topmost rectangle
 * of the chain downwards. A layout shifts the local position by the change in anchor point since
 * the last one, remembered in _appliedAnchor. Sizes and anchor points are computed afresh from the
 * parent chain and are not cached.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Engine {

RectTransform::RectTransform() {
    SetReceivesFrameCalls(false);
}

// _layoutParent and _dirty keep their defaults, so a copy counts as stale until its first layout.
RectTransform::RectTransform(const RectTransform& other)
    : Component(other), _anchorMin(other._anchorMin), _anchorMax(other._anchorMax), _pivot(other._pivot),
      _sizeDelta(other._sizeDelta), _appliedAnchor(other._appliedAnchor) {}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    _anchorMin = anchor;
    MarkDirty();
}
void RectTransform::SetAnchorMax(Vector2 anchor) {
    _anchorMax = anchor;
    MarkDirty();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    _anchorMin = min;
    _anchorMax = max;
    MarkDirty();
}
void RectTransform::SetPivot(Vector2 pivot) {
    _pivot = pivot;
    MarkDirty();
}
void RectTransform::SetSizeDelta(Vector2 size) {
    _sizeDelta = size;
    MarkDirty();
}

RectTransform* RectTransform::ParentRect() const {
    GameObject* parent = GetGameObject().ParentObject();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* found = nullptr;
    for (const GameObject* o = &GetGameObject(); o; o = o->ParentObject())
        if (Canvas* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

// Recurses up to the topmost rectangle, whose size is its size delta alone. With a parent 800
// wide, anchors at 0.25 and 0.75 and a size delta of 20, the width is 800 * 0.5 + 20 = 420.
Vector2 RectTransform::RectSize() const {
    RectTransform* parent = ParentRect();
    if (!parent) return _sizeDelta;
    Vector2 p = parent->RectSize();
    return {p.x * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
            p.y * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
}

Rect RectTransform::LocalRect() const {
    Vector2 size = RectSize();
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    RectTransform* parent = ParentRect();
    if (!parent) return {};
    Rect p = parent->LocalRect();
    float fx = _anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x;
    float fy = _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y;
    return {p.x + p.width * fx, p.y + p.height * fy};
}

Vector2 RectTransform::AnchoredPosition() const {
    Vector3 local = GetTransform().LocalPosition();
    return Vector2{local.x, local.y} - _appliedAnchor;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    EnsureLayout();
    Transform& t = GetTransform();
    Vector3 local = t.LocalPosition();
    t.SetLocalPosition({_appliedAnchor.x + position.x, _appliedAnchor.y + position.y, local.z});
}

// Changing the parent does not set _dirty, so the parent seen at the last layout is compared as
// well.
bool RectTransform::Stale() const {
    return _dirty || _layoutParent != GetTransform().Parent();
}

void RectTransform::EnsureLayout() const {
    bool stale = false;
    const RectTransform* top = this;
    // The whole chain is checked because a stale ancestor changes the rectangles below it; the
    // layout then has to start at the top.
    for (const RectTransform* r = this; r; r = r->ParentRect()) {
        stale = stale || r->Stale();
        top = r;
    }
    Canvas* canvas = top->GetComponent<Canvas>();
    if (canvas && canvas->NeedsLayout()) {
        canvas->UpdateLayout();
    } else if (stale) {
        const_cast<RectTransform*>(top)->LayoutSubtree();
    }
}

void RectTransform::LayoutSubtree() {
    Transform& t = GetTransform();
    if (ParentRect()) {
        Vector2 anchor = AnchorReference();
        Vector3 local = t.LocalPosition();
        Vector2 anchored = Vector2{local.x, local.y} - _appliedAnchor;
        Vector3 next{anchor.x + anchored.x, anchor.y + anchored.y, local.z};
        // An unchanged position is not written back to the transform.
        if (!(next == local)) t.SetLocalPosition(next);
        _appliedAnchor = anchor;
    }
    _layoutParent = t.Parent();
    _dirty = false;
    // The descent stops at a child without a RectTransform, even if one of its own children has
    // one.
    for (Transform* child : t.Children())
        if (auto* rect = child->GetGameObject().GetComponent<RectTransform>()) rect->LayoutSubtree();
}

Rect RectTransform::ScreenRect() const {
    EnsureLayout();
    Rect local = LocalRect();
    const Matrix4x4& m = GetTransform().LocalToWorldMatrix();
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (int i = 0; i < 4; ++i) {
        // Bit 0 of i picks the right edge and bit 1 the top edge, so the loop visits all four
        // corners.
        Vector3 corner{local.x + (i & 1 ? local.width : 0.0f), local.y + (i & 2 ? local.height : 0.0f), 0.0f};
        Vector3 p = m.MultiplyPoint3x4(corner);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool RectTransform::ContainsScreenPoint(Vector2 point) const {
    return ScreenRect().Contains(point.x, point.y);
}

} // namespace Engine
