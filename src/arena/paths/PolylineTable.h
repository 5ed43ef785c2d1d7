#pragma once
// The distance table both path kinds share: entry i is the length of the polyline from point 0 to
// point i + 1 (the last entry stays 0), and lookups find the segment that holds a distance.
#include "platform/math/Vector3.h"

#include <vector>

namespace Game::PolylineTable {

// Fills `distances` (one entry a point) and returns the total length.
float Build(const std::vector<Engine::Vector3>& positions, std::vector<float>& distances);

// The first segment i with distance <= distances[i], and how far along it the distance lies
// (below 0 before the start, above 1 past the end, which falls in the last segment). A joint's
// distance belongs to the earlier segment with factor 1. Needs at least two points.
int GetIndexByDistance(const std::vector<float>& distances, int pointCount, float distance, float& factor);

Engine::Vector3 GetPosition(const std::vector<Engine::Vector3>& positions,
                            const std::vector<float>& distances, float distance);
float GetAngle(const std::vector<Engine::Vector3>& positions, const std::vector<float>& distances,
               float distance);

} // namespace Game::PolylineTable
