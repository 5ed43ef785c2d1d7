/*
 * Takes its scene fields from the component pool factory and adds none itself.
 */
#include "combat/bullets/BulletsModuleView.h"

#include "platform/scene/ComponentRegistry.h"

namespace Game {

void BulletsModuleView::Describe(Engine::ComponentType<BulletsModuleView>& t) {
    t.Inherit(&UI::Pool::ComponentPoolFactory::Describe);
}

} // namespace Game
