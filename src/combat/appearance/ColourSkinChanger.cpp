/*
 * Recolours a material held through a shared pointer, so whatever draws with that same material
 * changes with it. The three stored channels link the methods: SetNewColorCanal fills them, and
 * CreateNewSkinMaterial reads them later for its copy.
 */
#include "combat/appearance/ColourSkinChanger.h"

#include "combat/appearance/Actions.h"
#include "platform/render/MeshDescriptions.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneValue.h"

namespace Game {

void ColourSkinChanger::Describe(Engine::ComponentType<ColourSkinChanger>& t) {
    t.Custom("SkinMaterial", [](ColourSkinChanger& c, const Engine::SceneValue& v) {
        c._skinMaterial = Engine::MeshDescriptions::ReadMaterial(v);
    });
}

void ColourSkinChanger::SetNewColorCanal(int r, int g, int b) {
    _rCanal = static_cast<float>(r);
    _gCanal = static_cast<float>(g);
    _bCanal = static_cast<float>(b);
    Engine::Color color{_rCanal, _gCanal, _bCanal, 1.0f};
    if (_skinMaterial) _skinMaterial->SetColor(color);
    if (Actions* actions = Actions::Instance()) actions->OnSetSkinColourEvent(color);
}

Engine::MaterialPtr ColourSkinChanger::CreateNewSkinMaterial(std::string_view) const {
    // Copies the Material object, not the pointer, so the SetColor below leaves the shared one
    // alone; with no skin material set, it starts from a new one.
    auto material = _skinMaterial ? std::make_shared<Engine::Material>(*_skinMaterial)
                                  : std::make_shared<Engine::Material>("Skin");
    material->SetColor({_rCanal, _gCanal, _bCanal, 1.0f});
    return material;
}

void ColourSkinChanger::OnDestroy() {
    if (_skinMaterial) _skinMaterial->SetColor(Engine::Color::White());
}

} // namespace Game
