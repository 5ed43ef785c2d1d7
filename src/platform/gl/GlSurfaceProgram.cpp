/*
 * Links a shader and keeps the locations of its camera, fog and light uniforms, so that setting
 * them per camera needs no lookup by name. Build must succeed before Apply, which makes the
 * program current and sends one FrameUniforms to it.
 */
#include "platform/gl/GlSurfaceProgram.h"

#include "platform/gl/FrameUniforms.h"

namespace Engine {

bool GlSurfaceProgram::Build(std::string_view name, bool gles, std::string_view defines,
                             std::string_view vertex, std::string_view fragment) {
    if (!_program.Build(name, gles, defines, vertex, fragment)) return false;
    _viewProjection = _program.Uniform("uViewProjection");
    _cameraPosition = _program.Uniform("uCameraPosition");
    _fogPosition = _program.Uniform("uFogPosition");
    _fogShape = _program.Uniform("uFogShape");
    _fogClear = _program.Uniform("uFogClear");
    _fogColor = _program.Uniform("uFogColor");
    _lightDirection = _program.Uniform("uLightDirection");
    _lightColor = _program.Uniform("uLightColor");
    _ambientColor = _program.Uniform("uAmbientColor");
    // glUniform calls write to the program in use, so it is bound before the samplers are set.
    // Once is enough because a program keeps its uniform values: uMainTexture reads texture unit 0
    // and uBones unit 1, and drawing code has to bind its textures to match.
    _program.Use();
    glUniform1i(_program.Uniform("uMainTexture"), 0);
    glUniform1i(_program.Uniform("uBones"), 1);
    return true;
}

void GlSurfaceProgram::Apply(const FrameUniforms& f) const {
    _program.Use();
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, f.viewProjection.Data());
    glUniform3f(_cameraPosition, f.cameraPosition.x, f.cameraPosition.y, f.cameraPosition.z);
    glUniform4f(_fogPosition, f.fogPosition.x, f.fogPosition.y, f.fogPosition.z, f.fogPosition.w);
    glUniform4f(_fogShape, f.fogShape.x, f.fogShape.y, f.fogShape.z, f.fogShape.w);
    glUniform2f(_fogClear, f.fogClear.x, f.fogClear.y);
    glUniform3f(_fogColor, f.fogColor.r, f.fogColor.g, f.fogColor.b);
    glUniform3f(_lightDirection, f.lightDirection.x, f.lightDirection.y, f.lightDirection.z);
    glUniform3f(_lightColor, f.lightColor.r, f.lightColor.g, f.lightColor.b);
    glUniform3f(_ambientColor, f.ambientColor.r, f.ambientColor.g, f.ambientColor.b);
}

} // namespace Engine
