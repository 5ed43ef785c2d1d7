#pragma once
// The screen rectangle of a UI object, laid out against its parent's rectangle: anchors (min and
// max, fractions of the parent's size) pick a point or a stretch of the parent, the size delta
// adds to the anchored span, the pivot is the rectangle's own reference point and the anchored
// position is the pivot's offset from the anchors, in canvas units.
//
// The object's Transform stays the one truth for where it is: its local position is the pivot in
// the parent's space (canvas units), and under a canvas its world position is the pivot in screen
// pixels. So a tween or code that moves the transform moves the widget; the anchored position is
// read back from the transform. When the parent's rectangle changes (a new screen size), the next
// layout moves the local position so the anchored position stays.
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

namespace Engine {

class Canvas;

class RectTransform final : public Component {
public:
    RectTransform();
    RectTransform(const RectTransform& other);
    // "AnchoredPosition" in a scene file places the object's pivot against its anchors; it is
    // written into the transform (see above), so it and "position" set the same thing.
    static void Describe(ComponentType<RectTransform>& t);

    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot);
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 size);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // Convenience: a fixed size (anchors at one point, size delta = size).
    void SetSize(Vector2 size) { SetSizeDelta(size); }

    // Width and height in canvas units.
    Vector2 RectSize() const;
    // The rectangle in this object's local space, relative to its pivot.
    Rect LocalRect() const;
    // Pixels from the bottom-left corner (the bounding box if the widget is turned).
    Rect ScreenRect() const;
    bool ContainsScreenPoint(Vector2 point) const;

    RectTransform* ParentRect() const;
    // The root canvas above (or on) this object, or null.
    Canvas* RootCanvas() const;

    // Lays this rectangle and its descendants out against their parents.
    void LayoutSubtree();

private:
    friend class Canvas;
    Vector2 AnchorReference() const;
    // Lays out the chain above if anything in it changed since the last layout.
    void EnsureLayout() const;
    bool Stale() const;
    void MarkDirty() { _dirty = true; }

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    // The anchor point the transform's local position was last laid out against.
    Vector2 _appliedAnchor;
    const Transform* _layoutParent = nullptr;
    bool _dirty = true;
};

} // namespace Engine
