/*
 * Makes the character's component classes known to the engine's registry by name. Each entry pairs
 * a class with a text name and, where it has one, a Describe function.
 */
#include "arena/units/UnitComponents.h"

#include "arena/units/StateBehaviour.h"
#include "arena/units/UnitPartView.h"
#include "arena/units/UnitView.h"
#include "combat/appearance/AccessoriesElementChanger.h"
#include "combat/appearance/Actions.h"
#include "combat/appearance/BodyElementChanger.h"
#include "combat/appearance/ColourSkinChanger.h"
#include "combat/appearance/FaceElementChanger.h"
#include "combat/appearance/HairElementChanger.h"
#include "combat/appearance/ItemElementChanger.h"
#include "combat/appearance/LegsElementChanger.h"
#include "combat/weapons/BazookaWeaponView.h"
#include "combat/weapons/WeaponViews.h"
#include "core/pool/MultiplyComponentPoolFactory.h"
#include "platform/scene/ComponentRegistry.h"

namespace Game {

// Holds one flat list with no conditions, so a single call registers everything. A new character
// component needs its own line here and its header above.
void RegisterUnitComponents() {
    using Engine::ComponentRegistry;

    // The name is a plain string that the compiler does not check against the class, so renaming a
    // class leaves its registered name as it was until the string is edited too.
    ComponentRegistry::Register<UnitView>("UnitView", &UnitView::Describe);
    ComponentRegistry::Register<UnitPartView>("UnitPartView", &UnitPartView::Describe);
    // Registered without a Describe function; its only field is the listener handle, which is set
    // at run time when the component is enabled.
    ComponentRegistry::Register<StateBehaviour>("StateBehaviour");

    // The appearance changers are registered one concrete class at a time, each passing its own
    // Describe.
    ComponentRegistry::Register<HairElementChanger>("HairElementChanger", &HairElementChanger::Describe);
    ComponentRegistry::Register<FaceElementChanger>("FaceElementChanger", &FaceElementChanger::Describe);
    ComponentRegistry::Register<BodyElementChanger>("BodyElementChanger", &BodyElementChanger::Describe);
    ComponentRegistry::Register<AccessoriesElementChanger>("AccessoriesElementChanger",
                                                           &AccessoriesElementChanger::Describe);
    ComponentRegistry::Register<LegsElementChanger>("LegsElementChanger", &LegsElementChanger::Describe);
    ComponentRegistry::Register<ItemElementChanger>("ItemElementChanger", &ItemElementChanger::Describe);
    ComponentRegistry::Register<ColourSkinChanger>("ColourSkinChanger", &ColourSkinChanger::Describe);
    // Like StateBehaviour, this one is registered by name alone.
    ComponentRegistry::Register<Actions>("Actions");

    // Each weapon view has its own entry, so adding a weapon view class means adding a line here.
    // KalashScopeWeaponView and KalashWeaponView are separate entries whose names differ only in
    // the middle.
    ComponentRegistry::Register<PistolWeaponView>("PistolWeaponView", &PistolWeaponView::Describe);
    ComponentRegistry::Register<KnifeWeaponView>("KnifeWeaponView", &KnifeWeaponView::Describe);
    ComponentRegistry::Register<BitWeaponView>("BitWeaponView", &BitWeaponView::Describe);
    ComponentRegistry::Register<KalashScopeWeaponView>("KalashScopeWeaponView",
                                                       &KalashScopeWeaponView::Describe);
    ComponentRegistry::Register<BazookaWeaponView>("BazookaWeaponView", &BazookaWeaponView::Describe);
    ComponentRegistry::Register<KalashWeaponView>("KalashWeaponView", &KalashWeaponView::Describe);
    ComponentRegistry::Register<ShotgunWeaponView>("ShotgunWeaponView", &ShotgunWeaponView::Describe);
    ComponentRegistry::Register<AxeWeaponView>("AxeWeaponView", &AxeWeaponView::Describe);
    ComponentRegistry::Register<CrowbarWeaponView>("CrowbarWeaponView", &CrowbarWeaponView::Describe);
    ComponentRegistry::Register<KatanaWeaponView>("KatanaWeaponView", &KatanaWeaponView::Describe);
    ComponentRegistry::Register<ShurikenWeaponView>("ShurikenWeaponView", &ShurikenWeaponView::Describe);

    // The class lives in the UI::Pool namespace, but the registered name carries no namespace.
    ComponentRegistry::Register<UI::Pool::MultiplyComponentPoolFactory>(
        "MultiplyComponentPoolFactory", &UI::Pool::MultiplyComponentPoolFactory::Describe);
}

} // namespace Game
