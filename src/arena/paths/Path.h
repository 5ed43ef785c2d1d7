#pragma once
// A path built in code for one leg of movement (a unit's run, the helicopter's flight). Points
// closer than kMinSegment to the point after them are dropped, the later one of a pair surviving.
// What is left should be two or more points; a path that collapses onto a single point stays on
// it (length 0, heading 0), so a leg that starts where it ends does not break its mover.
#include "arena/paths/IPath.h"

#include <initializer_list>
#include <vector>

namespace Game {

class Path final : public IPath {
public:
    static constexpr float kMinSegment = 0.01f;

    // Keeps `positions` itself unless points had to be removed. It must not be empty.
    explicit Path(std::vector<Engine::Vector3> positions);
    // The path through `positions` instead, in this path's storage: a unit's next leg allocates
    // nothing. It must not be empty.
    void Rebuild(std::initializer_list<Engine::Vector3> positions);

    const std::vector<Engine::Vector3>& Positions() const override { return _positions; }
    float TotalDistance() const override { return _totalDistance; }
    Engine::Vector3 GetPosition(float distance) const override;
    float GetAngle(float distance) const override;

private:
    void Build();

    std::vector<Engine::Vector3> _positions;
    std::vector<float> _distances; // one entry a point; see PolylineTable
    float _totalDistance = 0.0f;
};

} // namespace Game
