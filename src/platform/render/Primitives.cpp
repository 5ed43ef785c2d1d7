/*
 * Builds meshes in two ways. Boxes and planes hand their quads straight to a MeshBuilder, while
 * round shapes are first reduced to a profile of radius and height points, which Lathe then sweeps
 * into bands of quads and triangles. Every profile has to run from bottom to top, because Lathe's
 * winding, and so which side faces outwards, depends on it. Points on the axis must have a radius
 * of exactly 0, since Lathe compares without a tolerance.
 */
#include "platform/render/Primitives.h"

#include "platform/base/Assert.h"
#include "platform/render/MeshBuilder.h"

#include <cmath>
#include <vector>

namespace Engine {

namespace {

struct ProfilePoint {
    float radius;
    float y;
};

// Sweeps a profile (bottom to top, radius 0 at a pole) around the Y axis. Seen from outside, the
// angle grows to the right, so each band's quad is wound top-left, top-right, bottom-right,
// bottom-left.
MeshPtr Lathe(const char* name, const std::vector<ProfilePoint>& profile, int segments) {
    Ensure(segments >= 3, "Primitives: at least 3 segments are needed");
    MeshBuilder b;
    auto at = [](ProfilePoint p, float angle) {
        return Vector3{p.radius * std::cos(angle), p.y, p.radius * std::sin(angle)};
    };
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        ProfilePoint lo = profile[i];
        ProfilePoint hi = profile[i + 1];
        // Repeated points would give a band without height. A capsule whose straight part has
        // shrunk to nothing produces such a pair where its two rims meet.
        if (lo.radius == hi.radius && lo.y == hi.y) continue;
        if (lo.radius == 0.0f && hi.radius == 0.0f) continue;
        // V follows the point's index, not its height: a cylinder has 4 points, so its side wall
        // covers V from 1/3 to 2/3 whatever its proportions.
        float v0 = static_cast<float>(i) / static_cast<float>(profile.size() - 1);
        float v1 = static_cast<float>(i + 1) / static_cast<float>(profile.size() - 1);
        for (int j = 0; j < segments; ++j) {
            float a0 = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
            float a1 = 2.0f * kPi * static_cast<float>(j + 1) / static_cast<float>(segments);
            float u0 = static_cast<float>(j) / static_cast<float>(segments);
            // The last segment ends at U = 1 instead of wrapping to 0, so the texture doesn't run
            // backwards across the seam.
            float u1 = static_cast<float>(j + 1) / static_cast<float>(segments);
            Vector3 p00 = at(lo, a0), p01 = at(lo, a1), p10 = at(hi, a0), p11 = at(hi, a1);
            // At a pole one edge of the quad shrinks to a point, so a single triangle a segment is
            // enough.
            if (lo.radius == 0.0f) {
                b.AddTriangle(p10, p11, p00, {u0, v1}, {u1, v1}, {u0, v0});
            } else if (hi.radius == 0.0f) {
                b.AddTriangle(p10, p01, p00, {u0, v1}, {u1, v0}, {u0, v0});
            } else {
                b.AddQuad(p10, p11, p01, p00);
            }
        }
    }
    return b.Build(name);
}

// Quarter arc of a cap from the rim (angle 0) to the pole (90 degrees), `rings` steps.
void AddArc(std::vector<ProfilePoint>& profile, float radius, float centerY, float direction, int rings,
            bool towardsPole) {
    for (int k = 0; k <= rings; ++k) {
        // Counting down from the pole lets the bottom cap rise too, as Lathe needs.
        int step = towardsPole ? k : rings - k;
        float angle = 0.5f * kPi * static_cast<float>(step) / static_cast<float>(rings);
        // The cosine of a rounded 90 degrees is not exactly 0, so the pole is set by hand for
        // Lathe to recognise it.
        float r = step == rings ? 0.0f : radius * std::cos(angle);
        profile.push_back({r, centerY + direction * radius * std::sin(angle)});
    }
}

} // namespace

MeshPtr Primitives::Box(Vector3 size) {
    Vector3 half = size * 0.5f;
    struct Face {
        Vector3 normal, up;
    };
    // The top and bottom faces need an up vector other than Y: parallel to the normal, the cross
    // product below would be zero.
    const Face faces[] = {{Vector3::Right(), Vector3::Up()},   {Vector3::Left(), Vector3::Up()},
                          {Vector3::Forward(), Vector3::Up()}, {Vector3::Back(), Vector3::Up()},
                          {Vector3::Up(), Vector3::Forward()}, {Vector3::Down(), Vector3::Back()}};
    MeshBuilder b;
    for (const Face& f : faces) {
        // The viewer looks along -normal; its right is Cross(up, forward).
        Vector3 right = Vector3::Cross(f.up, -f.normal);
        // Before scaling each coordinate is +1 or -1, so a size of (2, 4, 6) puts corners at ±1,
        // ±2 and ±3.
        auto corner = [&](float r, float u) { return Vector3::Scale(f.normal + right * r + f.up * u, half); };
        b.AddQuad(corner(-1, 1), corner(1, 1), corner(1, -1), corner(-1, -1));
    }
    return b.Build("Box");
}

MeshPtr Primitives::Sphere(float radius, int segments, int rings) {
    // With a single ring both profile points would be poles, and Lathe would skip the only band.
    Ensure(rings >= 2, "Primitives::Sphere(): at least 2 rings are needed");
    std::vector<ProfilePoint> profile;
    for (int k = 0; k <= rings; ++k) {
        float angle = kPi * static_cast<float>(k) / static_cast<float>(rings) - 0.5f * kPi;
        float r = (k == 0 || k == rings) ? 0.0f : radius * std::cos(angle);
        profile.push_back({r, radius * std::sin(angle)});
    }
    return Lathe("Sphere", profile, segments);
}

MeshPtr Primitives::Capsule(float radius, float height, int segments, int capRings) {
    Ensure(capRings >= 1, "Primitives::Capsule(): at least 1 ring a cap is needed");
    // Half the straight part: height 2 and radius 0.5 give 0.5, with poles at ±1. A height below
    // twice the radius is clamped, leaving a full sphere taller than requested.
    float half = std::fmax(height * 0.5f - radius, 0.0f);
    std::vector<ProfilePoint> profile;
    // The bottom arc ends at its rim and the top arc starts at its own, so the band between them
    // becomes the side wall.
    AddArc(profile, radius, -half, -1.0f, capRings, false);
    AddArc(profile, radius, half, 1.0f, capRings, true);
    return Lathe("Capsule", profile, segments);
}

MeshPtr Primitives::Cylinder(float radius, float height, int segments) {
    float h = height * 0.5f;
    // The points on the axis close both ends with discs.
    return Lathe("Cylinder", {{0, -h}, {radius, -h}, {radius, h}, {0, h}}, segments);
}

MeshPtr Primitives::Cone(float radius, float height, int segments) {
    float h = height * 0.5f;
    return Lathe("Cone", {{0, -h}, {radius, -h}, {0, h}}, segments);
}

MeshPtr Primitives::Plane(float width, float depth) {
    float x = width * 0.5f;
    float z = depth * 0.5f;
    MeshBuilder b;
    b.AddQuad({-x, 0, z}, {x, 0, z}, {x, 0, -z}, {-x, 0, -z});
    return b.Build("Plane");
}

} // namespace Engine
