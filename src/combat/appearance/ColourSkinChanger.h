#pragma once
// A tool for trying skin tones: sets the colour of the material the characters' skin shares and
// tells the Actions instance. No game logic calls it. The shared material goes back to white when
// the component is destroyed.
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

#include <string_view>

namespace Game {

class ColourSkinChanger final : public Engine::Component {
public:
    ColourSkinChanger() = default;
    ColourSkinChanger(const ColourSkinChanger& other) = default;
    static void Describe(Engine::ComponentType<ColourSkinChanger>& t);

    // The components go to the colour as they are (0 or 1 make sense).
    void SetNewColorCanal(int r, int g, int b);
    // A new material copied from the skin material with the stored colour; the name is not used.
    Engine::MaterialPtr CreateNewSkinMaterial(std::string_view name) const;

    const Engine::MaterialPtr& SkinMaterial() const { return _skinMaterial; }
    void SetSkinMaterial(Engine::MaterialPtr material) { _skinMaterial = std::move(material); }

    void OnDestroy() override;

private:
    Engine::MaterialPtr _skinMaterial;
    float _rCanal = 1.0f;
    float _gCanal = 1.0f;
    float _bCanal = 1.0f;
};

} // namespace Game
