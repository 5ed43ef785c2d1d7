#pragma once
// The root of a screen-space UI tree. It covers the screen: its object sits at the screen centre
// (in pixels) scaled by the scale factor, so its descendants' positions and sizes are canvas units
// and their world positions are pixels from the bottom-left corner.
//
// Scaling: with ScaleWithScreenSize the canvas keeps a reference resolution (1080 x 1920 portrait
// by default) and scales by width, by height or between them (match 0 = width, 1 = height, in
// logarithmic steps); ConstantPixelSize uses a fixed factor. Canvases draw in ascending sorting
// order; inside one, later siblings and children draw over earlier ones and their parents.
//
// A canvas object should be a root object; it gets a RectTransform of its own when it wakes.
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

#include <vector>

namespace Engine {

class EventSystem;
class Graphic;
class RectTransform;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas final : public Component {
public:
    Canvas();
    Canvas(const Canvas& other);
    ~Canvas() override;
    static void Describe(ComponentType<Canvas>& t);

    CanvasScaleMode ScaleMode() const { return _scaleMode; }
    void SetScaleMode(CanvasScaleMode mode) { _scaleMode = mode; }
    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution);
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match) { _match = match; }
    // Used by ConstantPixelSize.
    void SetConstantScaleFactor(float factor);
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);

    // Screen pixels a canvas unit takes.
    float ScaleFactor() const;
    Vector2 ScreenSize() const;
    // The screen in canvas units.
    Vector2 CanvasSize() const;
    RectTransform& GetRectTransform();

    // True when the screen or the scaling changed since the last layout.
    bool NeedsLayout() const;
    // Places the canvas over the screen and lays out every rectangle under it.
    void UpdateLayout();
    // Enabled graphics of active objects, in drawing order (the first is drawn first).
    void CollectGraphics(std::vector<Graphic*>& out) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class EventSystem;

    CanvasScaleMode _scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 _referenceResolution{1080.0f, 1920.0f};
    float _match = 1.0f;
    float _constantScale = 1.0f;
    int _sortingOrder = 0;
    Vector2 _laidOutScreen{-1.0f, -1.0f};
    float _laidOutScale = -1.0f;
    EventSystem* _eventSystem = nullptr; // the event system this canvas joined
};

} // namespace Engine
