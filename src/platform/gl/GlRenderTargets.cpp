/*
 * Keeps one framebuffer with a colour texture and a depth buffer per RenderTexture. Bind and
 * ColorTexture both go through Ensure, which builds the target on first use and rebuilds it when
 * the revision or the owner has changed, so either may come first. The map holds weak references
 * only, and Trim frees the targets whose owner has died.
 */
#include "platform/gl/GlRenderTargets.h"

#include "platform/render/RenderTexture.h"

#include <algorithm>

namespace Engine {

GlRenderTargets::~GlRenderTargets() {
    for (auto& [key, target] : _targets) Release(target);
}

void GlRenderTargets::Release(Target& t) {
    glDeleteFramebuffers(1, &t.framebuffer);
    glDeleteTextures(1, &t.color);
    glDeleteRenderbuffers(1, &t.depth);
    // Zeroed names make Ensure see the slot as empty; GL ignores deletes of name 0.
    t = Target{};
}

GlRenderTargets::Target& GlRenderTargets::Ensure(const std::shared_ptr<RenderTexture>& texture) {
    Target& t = _targets[texture.get()];
    // A new RenderTexture at the address of a dead one must not inherit its framebuffer.
    bool stale = t.framebuffer && (t.owner.expired() || t.owner.lock() != texture);
    if (t.framebuffer && !stale && t.revision == texture->Revision()) return t;
    if (t.framebuffer) Release(t);
    t.owner = texture;
    t.revision = texture->Revision();
    // A zero-sized texture still gets a 1x1 target.
    t.width = std::max(texture->Width(), 1);
    t.height = std::max(texture->Height(), 1);

    // Saved and restored so that ColorTexture can build a target without moving the caller's
    // drawing to it. The texture and renderbuffer bindings are not restored.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    // glClear obeys the scissor box, which could leave part of the new target uncleared. The test
    // stays off, so callers enable it after this.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return t;
}

const GlRenderTargets::Target& GlRenderTargets::Bind(const std::shared_ptr<RenderTexture>& texture) {
    Target& t = Ensure(texture);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    return t;
}

GLuint GlRenderTargets::ColorTexture(const std::shared_ptr<RenderTexture>& texture) {
    return texture ? Ensure(texture).color : 0;
}

void GlRenderTargets::Trim() {
    // erase returns the next iterator, so it advances only when the entry is kept.
    for (auto it = _targets.begin(); it != _targets.end();) {
        if (it->second.owner.expired()) {
            Release(it->second);
            it = _targets.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace Engine
