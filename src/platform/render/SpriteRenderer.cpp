/*
 * Holds a sprite's settings and joins or leaves the render world as the component is enabled or
 * disabled.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/render/RenderWorld.h"

namespace Engine {

SpriteRenderer::SpriteRenderer() {
    SetReceivesFrameCalls(false);
}

// The frame-call flag comes across with Component's copy; the slot is left at its default.
SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : Component(other), _sprite(other._sprite), _color(other._color), _size(other._size),
      _billboard(other._billboard), _flipX(other._flipX), _fog(other._fog) {}

SpriteRenderer::~SpriteRenderer() {
    RenderWorld::Leave(*this);
}

void SpriteRenderer::OnEnable() {
    RenderWorld::Join(*this);
}
void SpriteRenderer::OnDisable() {
    RenderWorld::Leave(*this);
}

} // namespace Engine
