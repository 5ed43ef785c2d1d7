/*
 * Compiles a vertex and a fragment source behind a shared header and links them into one program.
 * Build runs Compile for each stage, then links; a failure at any step stores the log in _error
 * and returns false. The program already held is replaced only after a successful link, so a
 * failed rebuild leaves it usable.
 */
#include "platform/gl/GlProgram.h"

#include <vector>

namespace Engine {

GlProgram::~GlProgram() {
    if (_program) glDeleteProgram(_program);
}

GLuint GlProgram::Compile(GLenum stage, std::string_view name, const std::string& source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed char, so that log.data() is a valid empty string when the driver reports
    // no log.
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    _error = std::string(name) + (stage == GL_VERTEX_SHADER ? " (vertex): " : " (fragment): ") + log.data();
    glDeleteShader(shader);
    return 0;
}

bool GlProgram::Build(std::string_view name, bool gles, std::string_view defines, std::string_view vertex,
                      std::string_view fragment) {
    // The version line has to come before everything else in the source. ES fragment shaders have
    // no default float precision, hence the precision lines there.
    std::string header = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                "precision highp sampler2D;\n"
                              : "#version 330 core\n";
    header += defines;
    // Ends the last #define, so callers may pass `defines` without a trailing newline.
    header += "\n";
    GLuint vs = Compile(GL_VERTEX_SHADER, name, header + std::string(vertex));
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, name, header + std::string(fragment));
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion and go away with the program, so this is right
    // whether or not the link succeeded.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
        glGetProgramInfoLog(program, length, nullptr, log.data());
        _error = std::string(name) + " (link): " + log.data();
        glDeleteProgram(program);
        return false;
    }
    // Uniform locations fetched from the old program don't carry over and must be queried again.
    if (_program) glDeleteProgram(_program);
    _program = program;
    return true;
}

} // namespace Engine
