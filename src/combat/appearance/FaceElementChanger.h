#pragma once
// Shows a face: slot 0 is the head's skin, slot 1 the features (eyes, beard, a mask) drawn with
// the element's material at full white. Index -1 leaves the face as it is. With no elements the
// features are blanked (transparent, untextured) and nothing else changes.
#include "combat/appearance/ElementChanger.h"
#include "platform/math/Color.h"

namespace Game {

class FaceElementChanger final : public ElementChanger {
public:
    static void Describe(Engine::ComponentType<FaceElementChanger>& t) {
        t.Inherit(&ElementChanger::Describe);
    }
    void ChangeElement() override;
    // The head's skin (slot 0).
    void SetSkinColour(Engine::Color color);
};

} // namespace Game
