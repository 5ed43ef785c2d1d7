/*
 * Builds a table of running segment lengths for a polyline and uses it to turn a travelled
 * distance into a point or a heading. Both lookups search with GetIndexByDistance and deal with
 * fewer than two points beforehand, because the search needs at least one segment. The table has
 * to come from Build on the same points.
 */
#include "arena/paths/PolylineTable.h"

#include "core/utilities/MathUtil.h"

#include <algorithm>

namespace Game::PolylineTable {

float Build(const std::vector<Engine::Vector3>& positions, std::vector<float>& distances) {
    distances.assign(positions.size(), 0.0f);
    float total = 0.0f;
    for (std::size_t i = 0; i + 1 < positions.size(); ++i) {
        total += Engine::Vector3::Distance(positions[i + 1], positions[i]);
        distances[i] = total;
    }
    return total;
}

// Segments of length 10 and 5 give the table 10, 15, 0. Distance 12 falls in segment 1 with factor
// (12 - 10) / 5 = 0.4; distance 18 runs past the loop and gives segment 1 with factor 1.6.
int GetIndexByDistance(const std::vector<float>& distances, int pointCount, float distance, float& factor) {
    int last = pointCount - 2;
    float previous = 0.0f;
    for (int i = 0; i <= last; ++i) {
        float length = distances[i] - previous;
        if (distance <= distances[i]) {
            // A zero-length segment (two markers on one spot) has no inside; its end stands for it.
            factor = length > 0.0f ? (distance - previous) / length : 1.0f;
            return i;
        }
        // Not advanced on the last segment, because the code after the loop still measures from
        // that segment's start.
        if (i < last) previous = distances[i];
    }
    float length = distances[last] - previous;
    factor = length > 0.0f ? (distance - previous) / length : 1.0f;
    return last;
}

Engine::Vector3 GetPosition(const std::vector<Engine::Vector3>& positions,
                            const std::vector<float>& distances, float distance) {
    int count = static_cast<int>(positions.size());
    if (count < 2) return count == 1 ? positions[0] : Engine::Vector3::Zero();
    float factor = 0.0f;
    int i = GetIndexByDistance(distances, count, distance, factor);
    factor = std::clamp(factor, 0.0f, 1.0f);
    return positions[i] + (positions[i + 1] - positions[i]) * factor;
}

float GetAngle(const std::vector<Engine::Vector3>& positions, const std::vector<float>& distances,
               float distance) {
    int count = static_cast<int>(positions.size());
    if (count < 2) return 0.0f;
    float factor = 0.0f;
    int i = GetIndexByDistance(distances, count, distance, factor);
    return ::Utilities::MathUtil::GetAngle(positions[i + 1], positions[i]);
}

} // namespace Game::PolylineTable
