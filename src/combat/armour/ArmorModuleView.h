#pragma once
// The armour module's view, on the level's object: the pools the helmets and the body armours come
// from, each parking its pieces under its own container.
#include "platform/scene/Component.h"

namespace Game::UI::Pool {
class ComponentPoolFactory;
}

namespace Game {

class ArmorModuleView final : public Engine::Component {
public:
    ArmorModuleView() { SetReceivesFrameCalls(false); }
    ArmorModuleView(const ArmorModuleView& other) = default;
    // Scene fields "HelmetFactory" and "BodyArmorFactory" (pools whose templates carry a HelmetView and
    // a BodyArmorView).
    static void Describe(Engine::ComponentType<ArmorModuleView>& t);

    UI::Pool::ComponentPoolFactory* HelmetFactory() const { return _helmetFactory; }
    UI::Pool::ComponentPoolFactory* BodyArmorFactory() const { return _bodyArmorFactory; }

private:
    UI::Pool::ComponentPoolFactory* _helmetFactory = nullptr;
    UI::Pool::ComponentPoolFactory* _bodyArmorFactory = nullptr;
};

} // namespace Game
