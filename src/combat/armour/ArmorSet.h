#pragma once
// The armour one armoured enemy wears: a helmet on its head's armour place and a body armour on its
// chest's, placed by the constants below in those places' space. Dispose knocks both off: they
// become loose physics objects under their pool container, thrown along their own forward axes
// (the armour places' rotations in the character template aim the throw), and the set forgets its
// unit.
//
// The helmet is rescaled to kHelmetScaleAfterShoot in its pool container's space when it comes
// off; the shipped helmet pool's container is scaled by kHelmetScale / kHelmetScaleAfterShoot, so
// the helmet keeps the size it had on the head.
#include "platform/math/Vector3.h"

namespace Game {

class ArmorView;
class BodyArmorView;
class HelmetView;
class UnitController;

class ArmorSet {
public:
    static constexpr Engine::Vector3 kHelmetPosition{0.0f, 0.0f, 0.02f};
    static constexpr Engine::Vector3 kHelmetRotation{0.0f, 0.0f, 0.0f};
    static constexpr Engine::Vector3 kHelmetScale{0.7f, 0.7f, 0.7f};
    static constexpr Engine::Vector3 kHelmetScaleAfterShoot{15.0f, 15.0f, 15.0f};
    static constexpr Engine::Vector3 kBodyArmorPosition{0.0f, -0.0028f, 0.0042f};
    static constexpr Engine::Vector3 kBodyArmorRotation{90.0f, 0.0f, 0.0f};
    static constexpr Engine::Vector3 kBodyArmorScale{0.02f, 0.02f, 0.02f};
    static constexpr float kHelmetForce = 50.0f;
    static constexpr float kBodyArmorForce = 5.0f;

    // Puts both pieces in place on `unit` (already parented to its armour places), worn: kinematic,
    // colliders off.
    ArmorSet(UnitController* unit, HelmetView* helmet, BodyArmorView* bodyArmor);
    virtual ~ArmorSet() = default;
    ArmorSet(const ArmorSet&) = delete;
    ArmorSet& operator=(const ArmorSet&) = delete;

    // The armour flies off. A second call throws the pieces again from where they lie.
    virtual void Dispose();

    HelmetView* Helmet;
    BodyArmorView* BodyArmor;
    UnitController* Unit; // the wearer; none once the armour is off

private:
    static void SetArmorPosition(ArmorView& armor, Engine::Vector3 localPosition);
    static void SetArmorRotation(ArmorView& armor, Engine::Vector3 localRotation);
    static void SetArmorScale(ArmorView& armor, Engine::Vector3 localScale);
    static void SetArmorParameters(ArmorView& armor, Engine::Vector3 localPosition,
                                   Engine::Vector3 localRotation, Engine::Vector3 localScale);
};

} // namespace Game
