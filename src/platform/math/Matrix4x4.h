#pragma once
// Column-major 4x4 matrix (m[column][row]) acting on column vectors: p' = M * p.
#include "platform/math/Quaternion.h"
#include "platform/math/Vector4.h"

namespace Engine {

struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 s);
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    // Left-handed perspective projection into GL clip space (z in [-1, 1]); fov is vertical, in degrees.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // World-to-camera matrix of a camera at `eye` with rotation `rotation` (camera looks along its +Z).
    static Matrix4x4 View(Vector3 eye, Quaternion rotation);

    float Get(int row, int column) const { return m[column][row]; }
    void Set(int row, int column, float v) { m[column][row] = v; }
    Vector4 Column(int c) const { return {m[c][0], m[c][1], m[c][2], m[c][3]}; }

    Matrix4x4 Inverse() const;
    Matrix4x4 Transposed() const;
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
    Vector3 MultiplyPoint(Vector3 p) const;    // with perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const; // affine
    Vector3 MultiplyVector(Vector3 v) const;   // no translation
    Vector3 GetPosition() const { return {m[3][0], m[3][1], m[3][2]}; }
    const float* Data() const { return &m[0][0]; }
};

} // namespace Engine
