/*
 * Checks the geometry of the primitive shapes and of meshes composed from them. A shared helper
 * walks the triangles of a mesh and compares stored normals with the winding, and the tests add
 * checks of bounds, submeshes and bone indices. The builder test places two boxes, one turned and
 * one mirrored, to show that transforms change positions without turning faces inside out.
 */
#include "platform/math/MathTestUtil.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/Primitives.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine;
using MathTest::Near;

namespace {

// Every triangle's stored normal matches its winding (clockwise from the front) and, for a convex
// solid around the origin, points away from the centre.
testing::AssertionResult FacesPointOutwards(const Mesh& mesh, bool convexAroundOrigin) {
    const auto& v = mesh.Vertices();
    const auto& idx = mesh.Indices();
    for (std::size_t i = 0; i < idx.size(); i += 3) {
        const MeshVertex& a = v[idx[i]];
        const MeshVertex& b = v[idx[i + 1]];
        const MeshVertex& c = v[idx[i + 2]];
        Vector3 winding = Vector3::Cross(b.position - a.position, c.position - a.position);
        // A triangle with almost no area has no usable normal to compare, so it is reported before
        // the cross product is normalized.
        if (winding.SqrMagnitude() < 1e-12f)
            return testing::AssertionFailure() << "degenerate triangle " << i / 3;
        // All three corners must carry the face's own normal, so this check suits flat-shaded
        // meshes; normals smoothed across faces would fail it.
        for (const MeshVertex* p : {&a, &b, &c}) {
            if (!Near(p->normal, winding.Normalized(), 1e-3f))
                return testing::AssertionFailure()
                       << "triangle " << i / 3 << ": normal disagrees with winding";
        }
        // With the origin inside a convex solid, an outward normal has a positive dot product with
        // the triangle's centroid.
        Vector3 centroid = (a.position + b.position + c.position) / 3.0f;
        if (convexAroundOrigin && Vector3::Dot(a.normal, centroid) <= 0.0f)
            return testing::AssertionFailure() << "triangle " << i / 3 << " faces inwards";
    }
    return testing::AssertionSuccess();
}

} // namespace

TEST(Primitives, HaveTheirNominalBoundsAndOutwardFaces) {
    struct Case {
        std::string name;
        MeshPtr mesh;
        Vector3 size;
    };
    // A capsule's height includes its round ends: radius 0.5 and height 2 give a size of 1 by 2 by
    // 1. A height below the diameter is raised to it, so 0.5 becomes 1.
    const Case cases[] = {
        {"box", Primitives::Box({1, 2, 3}), {1, 2, 3}},
        {"sphere", Primitives::Sphere(0.5f), {1, 1, 1}},
        {"capsule", Primitives::Capsule(0.5f, 2.0f), {1, 2, 1}},
        {"short capsule is a sphere", Primitives::Capsule(0.5f, 0.5f), {1, 1, 1}},
        {"cylinder", Primitives::Cylinder(0.5f, 2.0f), {1, 2, 1}},
        {"cone", Primitives::Cone(0.5f, 1.0f), {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Near(c.mesh->GetBounds().center, Vector3::Zero(), 1e-5f));
        EXPECT_TRUE(Near(c.mesh->GetBounds().Size(), c.size, 1e-5f));
        EXPECT_TRUE(FacesPointOutwards(*c.mesh, true));
        EXPECT_EQ(c.mesh->SubMeshCount(), 1);
    }
    MeshPtr plane = Primitives::Plane(10, 4);
    EXPECT_TRUE(Near(plane->GetBounds().Size(), {10, 0, 4}));
    // The plane passes through the origin, so the dot product of normal and centroid would be 0
    // and the outward test cannot apply.
    EXPECT_TRUE(FacesPointOutwards(*plane, false));
    EXPECT_TRUE(Near(plane->Vertices()[0].normal, Vector3::Up()));
}

TEST(MeshBuilder, ComposesPartsIntoSubmeshesWithTheirBonesAndKeepsMirroredFacesOutwards) {
    MeshPtr box = Primitives::Box();
    MeshBuilder b;
    b.Add(*box, Matrix4x4::TRS({0, 1, 0}, Quaternion::Euler(0, 45, 0), {2, 2, 2}), 0, 0);
    // Goes to submesh 2 and bone 3, leaving slot 1 empty. The counts follow the highest index
    // used: three submeshes and four bones. Scaling x by -1 reverses the winding, which the
    // builder has to turn back for the face to stay outwards.
    b.Add(*box, Matrix4x4::TRS({0, -1, 0}, Quaternion::Identity(), {-1, 1, 1}), 2, 3);
    MeshPtr mesh = b.Build("Figure");

    ASSERT_EQ(mesh->SubMeshCount(), 3);
    EXPECT_EQ(mesh->SubMeshes()[0].indexCount, box->Indices().size());
    EXPECT_EQ(mesh->SubMeshes()[1].indexCount, 0u)
        << "an unused slot stays, so submesh i still pairs with material i";
    EXPECT_EQ(mesh->SubMeshes()[2].indexCount, box->Indices().size());
    EXPECT_EQ(mesh->BoneCount(), 4);
    EXPECT_EQ(mesh->Vertices().back().bone, 3u);
    // The turned box reaches sqrt(2) along x; the mirrored one sits below.
    EXPECT_NEAR(mesh->GetBounds().Max().x, std::sqrt(2.0f), 1e-4f);
    // The mirrored box spans y from -1.5 to -0.5, and the turned one, scaled to size 2 around y =
    // 1, spans 0 to 2.
    EXPECT_NEAR(mesh->GetBounds().Min().y, -1.5f, 1e-5f);
    EXPECT_NEAR(mesh->GetBounds().Max().y, 2.0f, 1e-5f);

    // Each part is convex around its own centre; check the mirrored one in place.
    MeshBuilder mirrored;
    // Left at the origin, since the outward test measures from there.
    mirrored.Add(*box, Matrix4x4::Scale({-1, 1, 1}));
    EXPECT_TRUE(FacesPointOutwards(*mirrored.Build("Mirrored"), true));
}
