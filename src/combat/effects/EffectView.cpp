#include "combat/effects/EffectView.h"

#include "platform/scene/ComponentRegistry.h"

namespace Game {

// Adds no fields of its own; the shared multi-kind pool describes them.
void EffectView::Describe(Engine::ComponentType<EffectView>& t) {
    t.Inherit(&UI::Pool::MultiplyComponentPoolFactory::Describe);
}

} // namespace Game
