#pragma once
// A shader program that draws into the 3D scene: the camera, light and fog uniforms are looked up
// once at build time and set from a FrameUniforms per camera.
#include "platform/gl/GlProgram.h"

namespace Engine {

struct FrameUniforms;

class GlSurfaceProgram {
public:
    bool Build(std::string_view name, bool gles, std::string_view defines, std::string_view vertex,
               std::string_view fragment);
    const std::string& Error() const { return _program.Error(); }
    // Uses the program and sets the per-camera values.
    void Apply(const FrameUniforms& frame) const;
    void Use() const { _program.Use(); }
    GLint Uniform(const char* name) const { return _program.Uniform(name); }

private:
    GlProgram _program;
    GLint _viewProjection = -1;
    GLint _cameraPosition = -1;
    GLint _fogPosition = -1;
    GLint _fogShape = -1;
    GLint _fogClear = -1;
    GLint _fogColor = -1;
    GLint _lightDirection = -1;
    GLint _lightColor = -1;
    GLint _ambientColor = -1;
};

} // namespace Engine
