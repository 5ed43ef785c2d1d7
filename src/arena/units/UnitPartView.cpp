/*
 * Registers the part's link to its unit by name, so scene data can fill it.
 */
#include "arena/units/UnitPartView.h"

#include "arena/units/UnitView.h"
#include "platform/scene/ComponentRegistry.h"

namespace Game {

void UnitPartView::Describe(Engine::ComponentType<UnitPartView>& t) {
    t.Field("UnitView", &UnitPartView::_unitView);
}

} // namespace Game
