/*
 * Records where an object has been as timed points, oldest first. OnEnable() starts an empty
 * ribbon, Sample() then trims and extends it, and WidthAt() and ColorAt() blend from head to tail.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/render/RenderWorld.h"
#include "platform/scene/Transform.h"

namespace Engine {

namespace {
// Room for a ribbon laid down over a second of frames; a slowed bullet keeps about that many.
constexpr std::size_t kReservedPoints = 64;
} // namespace

TrailRenderer::TrailRenderer() {
    SetReceivesFrameCalls(false);
    _points.reserve(kReservedPoints);
}

// Points are not copied, so the copy starts without a ribbon and reserves its own storage.
TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : Component(other), _time(other._time), _startWidth(other._startWidth), _endWidth(other._endWidth),
      _startColor(other._startColor), _endColor(other._endColor),
      _minVertexDistance(other._minVertexDistance), _emitting(other._emitting), _fog(other._fog),
      _texture(other._texture) {
    _points.reserve(kReservedPoints);
}

TrailRenderer::~TrailRenderer() {
    RenderWorld::Leave(*this);
}

void TrailRenderer::OnEnable() {
    // Cleared before joining, so points from an earlier use are gone once the render world knows
    // the trail.
    Clear();
    RenderWorld::Join(*this);
}

void TrailRenderer::OnDisable() {
    RenderWorld::Leave(*this);
}

void TrailRenderer::SetWidths(float start, float end) {
    _startWidth = start;
    _endWidth = end;
}

void TrailRenderer::SetColors(Color start, Color end) {
    _startColor = start;
    _endColor = end;
}

float TrailRenderer::WidthAt(float t) const {
    return Mathf::Lerp(_startWidth, _endWidth, t);
}
Color TrailRenderer::ColorAt(float t) const {
    return Color::Lerp(_startColor, _endColor, t);
}

void TrailRenderer::Sample(float now) {
    // Times run in order, so the scan stops at the first point young enough. With a time of 5 and
    // now at 12, a point from 6 goes and one from 7 stays.
    auto live = _points.begin();
    while (live != _points.end() && now - live->time > _time) ++live;
    _points.erase(_points.begin(), live);
    // Tested after the trim, so old points keep expiring while emission is off.
    if (!_emitting) return;
    Vector3 position = GetTransform().Position();
    if (_points.empty() ||
        (position - _points.back().position).SqrMagnitude() >= _minVertexDistance * _minVertexDistance)
        _points.push_back({position, now});
}

} // namespace Engine
