#pragma once
// A ribbon behind a moving object: the render world samples the object's position once a frame,
// after the late updates, keeping a point whenever it moved at least minVertexDistance, and drops
// points older than Time() seconds of game time. The ribbon runs from the object (width and colour
// at "start") to the oldest point ("end"). Clear() forgets the ribbon, as a pooled bullet does when
// it is reused; (re)enabling the component clears it too, so a parked object draws no streak.
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/RenderSlot.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

namespace Engine {

class TrailRenderer final : public Component {
public:
    struct Point {
        Vector3 position;
        float time; // game time it was laid down
    };

    TrailRenderer();
    TrailRenderer(const TrailRenderer& other);
    ~TrailRenderer() override;

    static void Describe(ComponentType<TrailRenderer>& t);

    float Time() const { return _time; }
    void SetTime(float seconds) { _time = seconds; }
    float StartWidth() const { return _startWidth; }
    float EndWidth() const { return _endWidth; }
    void SetWidths(float start, float end);
    Color StartColor() const { return _startColor; }
    Color EndColor() const { return _endColor; }
    void SetColors(Color start, Color end);
    float MinVertexDistance() const { return _minVertexDistance; }
    void SetMinVertexDistance(float distance) { _minVertexDistance = distance; }
    bool Emitting() const { return _emitting; }
    // While off no point is added; the ribbon still fades away.
    void SetEmitting(bool emitting) { _emitting = emitting; }
    // False: drawn clear of the fog (scene field "Fog", true by default).
    bool Fog() const { return _fog; }
    void SetFog(bool fog) { _fog = fog; }
    const std::string& Texture() const { return _texture; }
    void SetTexture(std::string name) { _texture = std::move(name); }

    void Clear() { _points.clear(); }
    // Oldest first; the ribbon's head is the object's current position.
    const std::vector<Point>& Points() const { return _points; }
    // 0 at the head, 1 at the oldest point.
    float WidthAt(float t) const;
    Color ColorAt(float t) const;

    // Called by the render world once a frame with the game time now.
    void Sample(float now);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    float _time = 5.0f;
    float _startWidth = 1.0f;
    float _endWidth = 0.0f;
    Color _startColor = Color::White();
    Color _endColor = Color::White().WithAlpha(0.0f);
    float _minVertexDistance = 0.1f;
    bool _emitting = true;
    bool _fog = true;
    std::string _texture;
    // Oldest first. A vector, not a deque: a ribbon that keeps laying points and dropping old ones
    // reuses its storage instead of allocating a block every few points.
    std::vector<Point> _points;
    RenderSlot _slot;
};

} // namespace Engine
