#pragma once
// Shows a hair style. Index -1 (armoured enemies, whose helmet takes the place) or an index with no
// element shows no hair.
#include "combat/appearance/ElementChanger.h"

namespace Game {

class HairElementChanger final : public ElementChanger {
public:
    static void Describe(Engine::ComponentType<HairElementChanger>& t) {
        t.Inherit(&ElementChanger::Describe);
    }
    void ChangeElement() override;
};

} // namespace Game
