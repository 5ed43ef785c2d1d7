#pragma once
// A textured quad at its object's position: a named sprite, tinted, `size` world units wide and
// high. A billboard turns to face the camera that draws it; otherwise it lies in the object's XY
// plane facing its -Z, like a sign.
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/RenderSlot.h"
#include "platform/scene/Component.h"

#include <string>

namespace Engine {

class SpriteRenderer final : public Component {
public:
    SpriteRenderer();
    SpriteRenderer(const SpriteRenderer& other);
    ~SpriteRenderer() override;

    static void Describe(ComponentType<SpriteRenderer>& t);

    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string name) { _sprite = std::move(name); }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }
    bool Billboard() const { return _billboard; }
    void SetBillboard(bool billboard) { _billboard = billboard; }
    // False: drawn clear of the fog (scene field "Fog", true by default).
    bool Fog() const { return _fog; }
    void SetFog(bool fog) { _fog = fog; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    std::string _sprite;
    Color _color = Color::White();
    Vector2 _size{1.0f, 1.0f};
    bool _billboard = false;
    bool _flipX = false;
    bool _fog = true;
    RenderSlot _slot;
};

} // namespace Engine
