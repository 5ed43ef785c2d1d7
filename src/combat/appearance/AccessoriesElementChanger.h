#pragma once
// Shows an accessory (glasses, a headband, ...). Index -1 leaves whatever is shown; an index with
// no element hides the accessory.
#include "combat/appearance/ElementChanger.h"

namespace Game {

class AccessoriesElementChanger final : public ElementChanger {
public:
    static void Describe(Engine::ComponentType<AccessoriesElementChanger>& t) {
        t.Inherit(&ElementChanger::Describe);
    }
    void ChangeElement() override;
};

} // namespace Game
