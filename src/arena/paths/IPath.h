#pragma once
// A polyline walked by travelled distance: a mover keeps its distance along the path, advances it
// by speed x frame time and asks for the point and heading there. Built in code (Path) or laid out
// in the scene as a closed loop of markers (PathView).
#include "platform/math/Vector3.h"

#include <vector>

namespace Game {

class IPath {
public:
    virtual ~IPath() = default;

    virtual const std::vector<Engine::Vector3>& Positions() const = 0;
    // Length of the polyline in world units.
    virtual float TotalDistance() const = 0;
    // The point at `distance` world units along the path, clamped to its ends.
    virtual Engine::Vector3 GetPosition(float distance) const = 0;
    // Heading in degrees (-180 to 180, from +x towards +z) of the segment that holds `distance`.
    virtual float GetAngle(float distance) const = 0;
};

} // namespace Game
