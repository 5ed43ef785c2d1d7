/*
 * Describes the scene fields by handing over to the pool base class.
 */
#include "combat/rockets/RocketsModuleView.h"

#include "platform/scene/ComponentRegistry.h"

namespace Game {

void RocketsModuleView::Describe(Engine::ComponentType<RocketsModuleView>& t) {
    t.Inherit(&UI::Pool::ComponentPoolFactory::Describe);
}

} // namespace Game
