#pragma once
// Puts the held weapon in the unit's hand: one template per weapon kind (Weapons, in element
// order), copies taken from a pool whose content transform is the hand. Element 0 shows the first
// weapon only while the changer has never shown one; index -1 shows none.
#include "combat/appearance/ElementChanger.h"

#include <vector>

namespace Game::UI::Pool {
class MultiplyComponentPoolFactory;
}

namespace Game {

class WeaponView;

class ItemElementChanger final : public ElementChanger {
public:
    static constexpr float kWeaponScale = 0.01f; // weapon models are built in centimetres

    ItemElementChanger() = default;
    ItemElementChanger(const ItemElementChanger& other);
    static void Describe(Engine::ComponentType<ItemElementChanger>& t);

    void ChangeElement() override;
    // The weapon shown now; null when none is (index -1, or 0 after a weapon was shown).
    WeaponView* GetWeapon() const { return _weapon; }
    // The highest element index: templates - 1.
    int GetCountWeapon() const { return static_cast<int>(_weapons.size()) - 1; }

    const std::vector<WeaponView*>& Weapons() const { return _weapons; }
    UI::Pool::MultiplyComponentPoolFactory* Pool() const { return _componentPoolFactory; }

private:
    std::vector<WeaponView*> _weapons;
    UI::Pool::MultiplyComponentPoolFactory* _componentPoolFactory = nullptr;
    WeaponView* _weapon = nullptr;
    bool _hasShownWeapon = false;
};

} // namespace Game
