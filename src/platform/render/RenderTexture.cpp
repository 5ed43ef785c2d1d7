/*
 * Checks and stores the target's size, counting a revision for each resize.
 */
#include "platform/render/RenderTexture.h"

#include "platform/base/Assert.h"

namespace Engine {

RenderTexture::RenderTexture(int width, int height, std::string name) : _name(std::move(name)) {
    Resize(width, height);
    // Undoes the count from the Resize above.
    _revision = 0;
}

void RenderTexture::Resize(int width, int height) {
    Ensure(width > 0 && height > 0, "RenderTexture::Resize(): the size must be positive");
    _width = width;
    _height = height;
    ++_revision;
}

} // namespace Engine
