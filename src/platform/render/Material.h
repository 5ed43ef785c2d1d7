#pragma once
// How a surface looks: a colour, a main texture by name and whether it blends. Materials are held
// through std::shared_ptr. A material made by hand or loaded is shared by everyone who holds it; a
// renderer that is asked for its materials replaces each shared one by an instance of its own
// (Instantiate, with the renderer as owner), so changing it touches that renderer only.
#include "platform/math/Color.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class Material {
public:
    explicit Material(std::string name = "Material", Color color = Color::White());
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    // Empty when the surface is untextured.
    const std::string& MainTexture() const { return _mainTexture; }
    void SetMainTexture(std::string name) { _mainTexture = std::move(name); }
    void ClearMainTexture() { _mainTexture.clear(); }
    // Blended and drawn after opaque surfaces, back to front.
    bool Transparent() const { return _transparent; }
    void SetTransparent(bool transparent) { _transparent = transparent; }

    // 0 for a shared material, else the id of the renderer that owns this instance.
    std::uint64_t OwnerId() const { return _ownerId; }
    // A copy named "<name> (Instance)" owned by `ownerId`.
    std::shared_ptr<Material> Instantiate(std::uint64_t ownerId) const;

private:
    std::string _name;
    Color _color;
    std::string _mainTexture;
    bool _transparent = false;
    std::uint64_t _ownerId = 0;
};

using MaterialPtr = std::shared_ptr<Material>;

} // namespace Engine
