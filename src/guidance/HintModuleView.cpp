/*
 * Takes its scene fields from the pool factory's description and adds none.
 */
#include "guidance/HintModuleView.h"

#include "platform/scene/ComponentRegistry.h"

namespace Game::Modules {

void HintModuleView::Describe(Engine::ComponentType<HintModuleView>& t) {
    t.Inherit(&UI::Pool::ComponentPoolFactory::Describe);
}

} // namespace Game::Modules
