/*
 * Stores a list of points with its table of running lengths and answers position and heading
 * lookups through PolylineTable. The constructor and Rebuild both refuse an empty list and finish
 * in Build, so the table matches the points before a lookup can use it.
 */
#include "arena/paths/Path.h"

#include "arena/paths/PolylineTable.h"
#include "platform/base/Assert.h"

namespace Game {

Path::Path(std::vector<Engine::Vector3> positions) : _positions(std::move(positions)) {
    Engine::Ensure(!_positions.empty(), "Path::Path(): no points");
    Build();
}

void Path::Rebuild(std::initializer_list<Engine::Vector3> positions) {
    Engine::Ensure(positions.size() > 0, "Path::Rebuild(): no points");
    _positions.assign(positions);
    Build();
}

void Path::Build() {
    // From the back, so each point is compared with the one that now follows it.
    for (int i = static_cast<int>(_positions.size()) - 2; i >= 0; --i) {
        // With points at 0, 0.005 and 5 on a line, the middle one stays (4.995 to the next) and
        // the first is erased. The last point is never dropped.
        if (Engine::Vector3::Distance(_positions[i], _positions[i + 1]) < kMinSegment)
            _positions.erase(_positions.begin() + i);
    }
    _totalDistance = PolylineTable::Build(_positions, _distances);
}

Engine::Vector3 Path::GetPosition(float distance) const {
    return PolylineTable::GetPosition(_positions, _distances, distance);
}

float Path::GetAngle(float distance) const {
    return PolylineTable::GetAngle(_positions, _distances, distance);
}

} // namespace Game
