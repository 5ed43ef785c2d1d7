#pragma once
// Framebuffers for the off-screen targets cameras draw into, one per RenderTexture, rebuilt when
// its size changes (Revision()) and dropped once the RenderTexture is gone. The colour texture is
// what a UI image shows; GL puts its first row at the bottom.
#include "platform/gl/GlApi.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace Engine {

class RenderTexture;

class GlRenderTargets {
public:
    struct Target {
        GLuint framebuffer = 0;
        GLuint color = 0;
        GLuint depth = 0;
        int width = 0;
        int height = 0;
        std::uint32_t revision = 0;
        std::weak_ptr<RenderTexture> owner;
    };

    GlRenderTargets() = default;
    GlRenderTargets(const GlRenderTargets&) = delete;
    GlRenderTargets& operator=(const GlRenderTargets&) = delete;
    ~GlRenderTargets();

    // Creates or rebuilds the target as needed and binds its framebuffer.
    const Target& Bind(const std::shared_ptr<RenderTexture>& texture);
    // The colour texture of `texture`, made (and cleared) if no camera drew into it yet.
    GLuint ColorTexture(const std::shared_ptr<RenderTexture>& texture);
    // Releases targets whose RenderTexture no longer exists.
    void Trim();

private:
    Target& Ensure(const std::shared_ptr<RenderTexture>& texture);
    static void Release(Target& target);

    std::unordered_map<const RenderTexture*, Target> _targets;
};

} // namespace Engine
