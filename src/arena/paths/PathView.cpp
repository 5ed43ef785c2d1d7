/*
 * Turns an ordered list of scene markers into a closed polyline with its distance table, which the
 * position and heading lookups read. Start and each edit of the list run Build; a marker moved
 * afterwards changes nothing until the next rebuild.
 */
#include "arena/paths/PathView.h"

#include "arena/paths/PathPointView.h"
#include "arena/paths/PolylineTable.h"
#include "core/utilities/ArrayUtils.h"

namespace Game {

void PathView::Describe(Engine::ComponentType<PathView>& t) {
    t.Field("Points", &PathView::_points).Field("Width", &PathView::_width);
}

Engine::Vector3 PathView::GetPosition(float distance) const {
    return PolylineTable::GetPosition(_positions, _distances, distance);
}

float PathView::GetAngle(float distance) const {
    return PolylineTable::GetAngle(_positions, _distances, distance);
}

void PathView::AddPoint(PathPointView* point) {
    Utilities::ArrayUtils::Add(_points, point);
    Build();
}

void PathView::RemovePoint(int index) {
    Utilities::ArrayUtils::RemoveAt(_points, index);
    Build();
}

void PathView::Start() {
    Build();
}

void PathView::Build() {
    _positions.clear();
    for (const PathPointView* point : _points)
        if (point) _positions.push_back(point->Position());
    // The repeated first point gives the closing segment its own table entry: a square of side 10
    // yields five points and a total of 40.
    if (!_positions.empty()) _positions.push_back(_positions.front());
    _totalDistance = PolylineTable::Build(_positions, _distances);
}

} // namespace Game
