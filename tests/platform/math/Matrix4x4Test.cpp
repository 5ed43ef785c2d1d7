/*
 * Checks Matrix4x4 against its conventions: column-major storage, column vectors with the right
 * operand applied first, a view space that looks along +Z, and clip depth from -1 to 1. Inverses
 * are tested by multiplying back to the identity, and projections and poses by following known
 * points through them.
 */
#include "platform/math/Matrix4x4.h"

#include "MathTestUtil.h"

using Engine::Matrix4x4;
using Engine::Quaternion;
using Engine::Vector3;
using Engine::Vector4;
using MathTest::IsIdentity;
using MathTest::Near;

namespace {

// Lets a test write a matrix as it looks on paper, whatever order it is stored in.
Matrix4x4 FromRows(const float (&rows)[4][4]) {
    Matrix4x4 m;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) m.Set(row, column, rows[row][column]);
    return m;
}

} // namespace

TEST(Matrix4x4, StorageIsColumnMajorWithTranslationInTheLastColumn) {
    Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
    EXPECT_EQ(t.Get(0, 3), 1.0f);
    EXPECT_EQ(t.Get(2, 3), 3.0f);
    // An entry sits at column * 4 + row, so row 0 of column 3 is element 12 and row 2 is element
    // 14.
    EXPECT_EQ(t.Data()[12], 1.0f);
    EXPECT_EQ(t.Data()[14], 3.0f);
    EXPECT_TRUE(t.Column(3) == Vector4(1, 2, 3, 1));
    EXPECT_TRUE(Near(t.GetPosition(), {1, 2, 3}));
}

TEST(Matrix4x4, InverseTimesMatrixIsIdentity) {
    const Matrix4x4 cases[] = {
        Matrix4x4::Identity(),
        Matrix4x4::TRS({3, -2, 7}, Quaternion::Euler(20, 130, -45), {2, 0.5f, 3}),
        Matrix4x4::View({10, 5, -20}, Quaternion::Euler(15, 200, 5)),
        Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000),
        Matrix4x4::Ortho(-4, 6, -3, 2, 0.1f, 50),
        Matrix4x4::Perspective(45, 1.5f, 0.1f, 100) *
            Matrix4x4::View({1, 2, 3}, Quaternion::Euler(10, 20, 0)),
        // Shear and a projective bottom row.
        FromRows({{1, 2, 0, 1}, {0, 1, 3, -2}, {1, 0, 1, 4}, {0.1f, -0.2f, 0.3f, 1}}),
    };
    for (const Matrix4x4& m : cases) {
        EXPECT_TRUE(IsIdentity(m.Inverse() * m, 1e-4f));
        // Both orders are checked, so rounding that shows on only one side is caught too.
        EXPECT_TRUE(IsIdentity(m * m.Inverse(), 1e-4f));
    }
}

TEST(Matrix4x4, PerspectiveMapsNearAndFarToMinusOneAndOne) {
    const float fov = 60.0f, aspect = 2.0f, zNear = 0.5f, zFar = 200.0f;
    Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
    // Half the frustum's height at depth 1. At depth z the top edge is z times this, and the right
    // edge is wider by the aspect ratio.
    float halfHeight = std::tan(fov * 0.5f * Engine::kDeg2Rad);

    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, zNear}), {0, 0, -1}));
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, zFar}), {0, 0, 1}, 1e-4f));
    // The frustum's top-right edge lands on the corner of clip space at any depth.
    for (float z : {zNear, 10.0f, zFar}) {
        Vector3 corner = p.MultiplyPoint({z * halfHeight * aspect, z * halfHeight, z});
        EXPECT_NEAR(corner.x, 1.0f, 1e-4f);
        EXPECT_NEAR(corner.y, 1.0f, 1e-4f);
    }
    // Clip w carries the view depth, here 5, which the perspective divide uses. A point behind the
    // camera gets a negative w, as the next check shows.
    Vector4 clip = p * Vector4(0, 0, 5, 1);
    EXPECT_NEAR(clip.w, 5.0f, 1e-6f);
    EXPECT_LT((p * Vector4(0, 0, -5, 1)).w, 0.0f);
}

TEST(Matrix4x4, OrthoMapsTheBoxOntoClipSpace) {
    Matrix4x4 o = Matrix4x4::Ortho(-4, 6, -3, 2, 1, 11);
    EXPECT_TRUE(Near(o.MultiplyPoint({-4, -3, 1}), {-1, -1, -1}));
    EXPECT_TRUE(Near(o.MultiplyPoint({6, 2, 11}), {1, 1, 1}));
}

TEST(Matrix4x4, MultiplyPointMatchesTRS) {
    Vector3 t{3, -2, 7};
    Quaternion r = Quaternion::Euler(20, 130, -45);
    Vector3 s{2, 0.5f, 3};
    Matrix4x4 m = Matrix4x4::TRS(t, r, s);
    Matrix4x4 composed = Matrix4x4::Translate(t) * Matrix4x4::Rotate(r) * Matrix4x4::Scale(s);
    for (Vector3 p : {Vector3::Zero(), Vector3{1, 2, 3}, Vector3{-0.5f, 4, -2}}) {
        // Scale comes first, then rotation, then translation; the composed product above writes
        // the same order from right to left.
        Vector3 expected = t + r * Vector3::Scale(s, p);
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected, 1e-4f));
        EXPECT_TRUE(Near(m.MultiplyPoint(p), expected, 1e-4f));
        EXPECT_TRUE(Near(composed.MultiplyPoint3x4(p), expected, 1e-4f));
        // MultiplyVector leaves out the translation, so t is missing from the expected value.
        EXPECT_TRUE(Near(m.MultiplyVector(p), r * Vector3::Scale(s, p), 1e-4f));
    }
    EXPECT_TRUE(Near(m.GetPosition(), t));
}

TEST(Matrix4x4, ViewUndoesTheCameraPose) {
    Vector3 eye{10, 5, -20};
    Quaternion rotation = Quaternion::Euler(15, 200, 5);
    Matrix4x4 view = Matrix4x4::View(eye, rotation);
    // The pose needs unit scale here, because View takes only a position and a rotation and so
    // could not undo any other scale.
    EXPECT_TRUE(IsIdentity(view * Matrix4x4::TRS(eye, rotation, Vector3::One()), 1e-5f));
    EXPECT_TRUE(Near(view.MultiplyPoint3x4(eye), Vector3::Zero(), 1e-4f));
    // What the camera looks at lies ahead of it, along view-space +Z.
    EXPECT_TRUE(Near(view.MultiplyPoint3x4(eye + rotation * Vector3::Forward() * 4.0f), {0, 0, 4}, 1e-4f));
}

TEST(Matrix4x4, SingularMatrixHasAZeroInverse) {
    // A zero scale on y flattens space and makes the determinant 0. The result is then sixteen
    // zeros, not infinities or NaN, so callers can recognise it.
    Matrix4x4 inverse = Matrix4x4::Scale({1, 0, 1}).Inverse();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(inverse.Data()[i], 0.0f);
}
