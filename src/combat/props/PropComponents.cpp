/*
 * Enters the prop view classes, and the view of the props module, in the engine's component
 * registry. The calls share one pattern: the class as template argument, a string name, and the
 * class's own static Describe function. They pass nothing to one another.
 */
#include "combat/props/PropComponents.h"

#include "combat/props/BillBoardView.h"
#include "combat/props/BottleView.h"
#include "combat/props/ExplosionBarrelView.h"
#include "combat/props/FireHydrantView.h"
#include "combat/props/ItemKinds.h"
#include "combat/props/ItemModuleView.h"
#include "platform/scene/ComponentRegistry.h"

namespace Game {

void RegisterPropComponents() {
    using Engine::ComponentRegistry;

    // The string is typed out by hand and is separate from the class name. Renaming a class does
    // not change its key, so the two have to be kept in step.
    ComponentRegistry::Register<BillBoardView>("BillBoardView", &BillBoardView::Describe);
    ComponentRegistry::Register<BottleView>("BottleView", &BottleView::Describe);
    ComponentRegistry::Register<ColaBottleView>("ColaBottleView", &ColaBottleView::Describe);
    ComponentRegistry::Register<CardBoardView>("CardBoardView", &CardBoardView::Describe);
    ComponentRegistry::Register<DumpsterView>("DumpsterView", &DumpsterView::Describe);
    ComponentRegistry::Register<ExplosionBarrelView>("ExplosionBarrelView", &ExplosionBarrelView::Describe);
    ComponentRegistry::Register<MailBoxView>("MailBoxView", &MailBoxView::Describe);
    ComponentRegistry::Register<RoadConeView>("RoadConeView", &RoadConeView::Describe);
    ComponentRegistry::Register<RubbishBinView>("RubbishBinView", &RubbishBinView::Describe);
    ComponentRegistry::Register<FireHydrantView>("FireHydrantView", &FireHydrantView::Describe);
    ComponentRegistry::Register<LetterBoxView>("LetterBoxView", &LetterBoxView::Describe);
    ComponentRegistry::Register<ItemModuleView>("ItemModuleView", &ItemModuleView::Describe);
}

} // namespace Game
