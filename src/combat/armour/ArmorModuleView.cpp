/*
 * Binds the two scene fields to the pool pointers from which the armour module takes and returns
 * its pieces.
 */
#include "combat/armour/ArmorModuleView.h"

#include "core/pool/ComponentPoolFactory.h"
#include "platform/scene/ComponentRegistry.h"

namespace Game {

void ArmorModuleView::Describe(Engine::ComponentType<ArmorModuleView>& t) {
    t.Field("HelmetFactory", &ArmorModuleView::_helmetFactory)
        .Field("BodyArmorFactory", &ArmorModuleView::_bodyArmorFactory);
}

} // namespace Game
