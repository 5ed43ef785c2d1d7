#pragma once
// Textures by the names materials, sprites, trails and particles use. "" is plain white; a few
// built-in names are drawn procedurally ("Default-Particle", a soft dot, and "Circle", a disc, both
// white so the colour tints them); any other name is read from <folder>/<name>.png on first use.
// A name that cannot be found is reported once and drawn white.
#include "platform/gl/GlApi.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine {

class GlTextures {
public:
    static constexpr const char* kParticle = "Default-Particle";

    explicit GlTextures(std::string folder = {});
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;
    ~GlTextures();

    GLuint Get(std::string_view name);
    GLuint White() { return Get({}); }
    // RGBA8 pixels, rows from the bottom up, as GL expects.
    GLuint Add(std::string_view name, int width, int height, const unsigned char* pixels, bool repeat);

private:
    GLuint Load(const std::string& name);

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Texture {
        GLuint id;
        bool owned; // false for a missing name drawn with the white texture
    };

    std::string _folder;
    std::unordered_map<std::string, Texture, NameHash, std::equal_to<>> _textures;
};

} // namespace Engine
