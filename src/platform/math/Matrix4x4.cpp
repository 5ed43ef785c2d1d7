/*
 * Builds and combines the matrices that carry points from object space through the camera to clip
 * space. The builders start from the identity and fill in only the entries that differ, so each
 * relies on the default member values. Translation sits in column 3, and the bottom row decides w,
 * which only the perspective matrix makes depend on depth. A product applies its right operand
 * first, so a full chain reads projection * view * model.
 */
#include "platform/math/Matrix4x4.h"

#include <cassert>

namespace Engine {

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
    Matrix4x4 r;
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    return r;
}

// Expects a unit quaternion; any other length would distort the axes instead of just turning them.
// Each column is the image of one axis: for 90 degrees about Y, wy and yy are both 1, so column 2
// becomes (1, 0, 0) and +Z turns to +X.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 r;
    r.m[0][0] = 1.0f - (yy + zz);
    r.m[0][1] = xy + wz;
    r.m[0][2] = xz - wy;
    r.m[1][0] = xy - wz;
    r.m[1][1] = 1.0f - (xx + zz);
    r.m[1][2] = yz + wx;
    r.m[2][0] = xz + wy;
    r.m[2][1] = yz - wx;
    r.m[2][2] = 1.0f - (xx + yy);
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

// Gives the same result as Translate(t) * Rotate(q) * Scale(s) without the two matrix products:
// scaling first means multiplying each rotation column by its own factor, and the translation
// stays unscaled.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4x4 r = Rotate(q);
    for (int row = 0; row < 3; ++row) {
        r.m[0][row] *= s.x;
        r.m[1][row] *= s.y;
        r.m[2][row] *= s.z;
    }
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    // These preconditions guard the divisions below; callers must meet them even in builds where
    // assert is compiled out.
    assert(aspect != 0.0f && "Matrix4x4::Perspective(): aspect is zero");
    assert(zNear != zFar && "Matrix4x4::Perspective(): near and far planes coincide");
    // Cotangent of half the vertical angle: 90 degrees gives 1 / tan(45) = 1, so a point as high
    // as it is deep lands on the top edge.
    float f = 1.0f / std::tan(fovDegrees * kDeg2Rad * 0.5f);
    float depth = zFar - zNear;
    Matrix4x4 r;
    r.m[0][0] = f / aspect;
    r.m[1][1] = f;
    // w_clip = z_view, so ndc z = A + B / z runs from -1 at the near plane to +1 at the far plane.
    r.m[2][2] = (zFar + zNear) / depth;
    r.m[2][3] = 1.0f;
    // With near 1 and far 3, the two depth terms are 4 / 2 = 2 and -6 / 2 = -3. Then z = 1 gives
    // (2 - 3) / 1 = -1, and z = 3 gives (6 - 3) / 3 = 1.
    r.m[3][2] = -2.0f * zFar * zNear / depth;
    // Clears the identity's 1, which would otherwise make w equal z_view + 1.
    r.m[3][3] = 0.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    assert(left != right && bottom != top && zNear != zFar && "Matrix4x4::Ortho(): empty view volume");
    Matrix4x4 r;
    // Scale and offset together map the range to [-1, 1]: with left 0 and right 800, x = 800 gives
    // 800 * 0.0025 - 1 = 1, and x = 0 gives -1.
    r.m[0][0] = 2.0f / (right - left);
    r.m[1][1] = 2.0f / (top - bottom);
    // Same depth direction as Perspective: +Z into the screen, near to -1, far to +1.
    r.m[2][2] = 2.0f / (zFar - zNear);
    r.m[3][0] = -(right + left) / (right - left);
    r.m[3][1] = -(top + bottom) / (top - bottom);
    r.m[3][2] = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::View(Vector3 eye, Quaternion rotation) {
    // Inverse of TRS(eye, rotation, 1): transpose the rotation, then undo the translation.
    Matrix4x4 r = Rotate(rotation).Transposed();
    // The offset must be turned into camera axes before it is negated, so that the eye itself maps
    // to the origin.
    Vector3 t = r.MultiplyVector(eye);
    r.m[3][0] = -t.x;
    r.m[3][1] = -t.y;
    r.m[3][2] = -t.z;
    return r;
}

Matrix4x4 Matrix4x4::Inverse() const {
    // Cofactors through the 2x2 minors of the top two and bottom two rows, in double so
    // projection matrices with large far/near ratios keep their precision.
    auto a = [this](int row, int column) { return static_cast<double>(m[column][row]); };
    // s0 to s5 are the minors of rows 0 and 1 for the column pairs 01, 02, 03, 12, 13 and 23; c0
    // to c5 are those of rows 2 and 3 in the same order.
    double s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    double s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    double s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    double s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    double s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    double s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    double c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    double c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    double c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    double c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    double c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    double c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);

    // Each s minor is paired with the c minor of the two columns it leaves out, such as s0 (01)
    // with c5 (23).
    double det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    Matrix4x4 r;
    // Only an exact zero counts as singular, since small determinants are ordinary: a uniform
    // scale of 0.001 already gives about 1e-9.
    if (det == 0.0) {
        // Singular: no inverse exists; hand back all zeros rather than infinities.
        for (auto& column : r.m)
            for (float& v : column) v = 0.0f;
        return r;
    }
    double k = 1.0 / det;
    double inv[4][4]; // [row][column]
    // The first two columns of the inverse combine rows 1 and 0 with the c minors, the last two
    // combine rows 3 and 2 with the s minors. Signs and indices follow this pattern, so change no
    // term alone.
    inv[0][0] = (a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3) * k;
    inv[0][1] = (-a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3) * k;
    inv[0][2] = (a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3) * k;
    inv[0][3] = (-a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3) * k;
    inv[1][0] = (-a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1) * k;
    inv[1][1] = (a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1) * k;
    inv[1][2] = (-a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1) * k;
    inv[1][3] = (a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1) * k;
    inv[2][0] = (a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0) * k;
    inv[2][1] = (-a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0) * k;
    inv[2][2] = (a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0) * k;
    inv[2][3] = (-a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0) * k;
    inv[3][0] = (-a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0) * k;
    inv[3][1] = (a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0) * k;
    inv[3][2] = (-a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0) * k;
    inv[3][3] = (a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0) * k;
    // Narrows to float only at the end and swaps the indices, because inv is stored row first and
    // m column first.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) r.m[column][row] = static_cast<float>(inv[row][column]);
    return r;
}

// For a pure rotation this is also the inverse, which View relies on.
Matrix4x4 Matrix4x4::Transposed() const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) r.m[c][row] = m[row][c];
    return r;
}

// Column c of the result is this matrix applied to column c of `o`, so `o` acts first on a vector.
// Writing to a separate matrix keeps both operands intact while they are read.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            r.m[c][row] =
                m[0][row] * o.m[c][0] + m[1][row] * o.m[c][1] + m[2][row] * o.m[c][2] + m[3][row] * o.m[c][3];
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    Vector4 r;
    r.x = m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z + m[3][0] * v.w;
    r.y = m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z + m[3][1] * v.w;
    r.z = m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z + m[3][2] * v.w;
    r.w = m[0][3] * v.x + m[1][3] * v.y + m[2][3] * v.z + m[3][3] * v.w;
    return r;
}

// Needs a non-zero w; under Perspective, w is the view depth of the point.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4(p, 1.0f);
    float inverseW = 1.0f / r.w;
    return {r.x * inverseW, r.y * inverseW, r.z * inverseW};
}

// Ignores the bottom row and so skips the divide. It matches MultiplyPoint when that row is (0, 0,
// 0, 1), as in every builder here except Perspective.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

} // namespace Engine
