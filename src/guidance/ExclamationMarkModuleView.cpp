/*
 * Gives the view the pool factory's scene fields by inheriting its description, adding none of its
 * own.
 */
#include "guidance/ExclamationMarkModuleView.h"

#include "platform/scene/ComponentRegistry.h"

namespace Game::Modules {

void ExclamationMarkModuleView::Describe(Engine::ComponentType<ExclamationMarkModuleView>& t) {
    t.Inherit(&UI::Pool::ComponentPoolFactory::Describe);
}

} // namespace Game::Modules
