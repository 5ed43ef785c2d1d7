#pragma once
// A linked shader program. The sources are written once in the common subset of GLSL ES 3.00 and
// GLSL 3.30; Build() puts the right version line (and precision defaults) in front, plus any
// #define lines, so one text serves phones and desktops.
#include "platform/gl/GlApi.h"

#include <string>
#include <string_view>

namespace Engine {

class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // False with Error() naming `name` and the compiler's log on failure.
    bool Build(std::string_view name, bool gles, std::string_view defines, std::string_view vertex,
               std::string_view fragment);
    const std::string& Error() const { return _error; }
    GLuint Id() const { return _program; }
    void Use() const { glUseProgram(_program); }
    // -1 when the program has no such uniform (the compiler may drop unused ones).
    GLint Uniform(const char* name) const { return glGetUniformLocation(_program, name); }

private:
    GLuint Compile(GLenum stage, std::string_view name, const std::string& source);

    GLuint _program = 0;
    std::string _error;
};

} // namespace Engine
