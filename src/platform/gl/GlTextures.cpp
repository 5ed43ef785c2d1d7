/*
 * Maps names to GL textures, loading those it does not hold yet when they are asked for. The
 * constructor draws the built-in ones; Get returns a stored id or hands over to Load, which
 * decodes a PNG and passes the pixels to Add. Everything lands in one map whose entries say
 * whether they own their id, and the destructor deletes by that flag. A GL context must be current
 * from construction to destruction.
 */
#include "platform/gl/GlTextures.h"

#include "platform/log/Log.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace Engine {

namespace {

// A white disc whose alpha falls off from the centre; `hardness` 0 is a soft puff, 1 a crisp edge.
std::vector<unsigned char> Disc(int size, float hardness) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size * size * 4), 255);
    float half = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float dx = (x + 0.5f - half) / half, dy = (y + 0.5f - half) / half;
            float r = std::sqrt(dx * dx + dy * dy);
            float a;
            if (hardness >= 1.0f) {
                // The edge fades over about one pixel: for size 64, half is 32, so alpha is full
                // up to r = 1 - 1/32 and zero from r = 1.
                a = std::clamp((1.0f - r) * half, 0.0f, 1.0f);
            } else {
                float t = std::clamp(1.0f - r, 0.0f, 1.0f);
                // Smoothstep, flat at both ends: r = 0.5 gives t = 0.5 and alpha 0.5.
                a = t * t * (3.0f - 2.0f * t);
            }
            pixels[static_cast<std::size_t>((y * size + x) * 4 + 3)] =
                static_cast<unsigned char>(std::lround(a * 255));
        }
    }
    return pixels;
}

} // namespace

GlTextures::GlTextures(std::string folder) : _folder(std::move(folder)) {
    const unsigned char white[4] = {255, 255, 255, 255};
    Add("", 1, 1, white, true);
    auto soft = Disc(64, 0.0f);
    Add(kParticle, 64, 64, soft.data(), false);
    auto disc = Disc(64, 1.0f);
    Add("Circle", 64, 64, disc.data(), false);
}

GlTextures::~GlTextures() {
    for (auto& [name, texture] : _textures)
        if (texture.owned) glDeleteTextures(1, &texture.id);
}

GLuint GlTextures::Add(std::string_view name, int width, int height, const unsigned char* pixels,
                       bool repeat) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    auto [it, added] = _textures.try_emplace(std::string(name), Texture{texture, true});
    // The name was taken: its old texture is deleted if owned, so ids handed out for it before are
    // no longer valid.
    if (!added) {
        if (it->second.owned) glDeleteTextures(1, &it->second.id);
        it->second = Texture{texture, true};
    }
    return texture;
}

GLuint GlTextures::Get(std::string_view name) {
    auto it = _textures.find(name);
    if (it != _textures.end()) return it->second.id;
    return Load(std::string(name));
}

GLuint GlTextures::Load(const std::string& name) {
    std::filesystem::path path = std::filesystem::path(_folder) / (name + ".png");
    int width = 0, height = 0, channels = 0;
    stbi_set_flip_vertically_on_load(1);
    // Four channels are forced to suit the RGBA upload in Add, whatever the file holds. Without a
    // folder nothing is read.
    unsigned char* pixels =
        _folder.empty() ? nullptr : stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        Logger::Warning("Texture '" + name + "' not found (looked for " + path.string() +
                        "); drawing it white");
        GLuint white = White();
        // Remembering the miss keeps later calls from trying the file and warning again. The entry
        // does not own the white texture, which would otherwise be deleted more than once.
        _textures.emplace(name, Texture{white, false});
        return white;
    }
    GLuint texture = Add(name, width, height, pixels, true);
    stbi_image_free(pixels);
    return texture;
}

} // namespace Engine
