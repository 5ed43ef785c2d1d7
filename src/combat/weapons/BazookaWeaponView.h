#pragma once
// The bazooka: a weapon with a rear end to its tube and a rocket model that shows while it is
// loaded (the rockets module hides it when a rocket is fired).
#include "combat/weapons/WeaponView.h"

namespace Game::UI::Pool {
class ComponentPoolFactory;
}

namespace Game {

class BazookaWeaponView final : public WeaponKind<BazookaWeaponView> {
public:
    BazookaWeaponView() = default;
    BazookaWeaponView(const BazookaWeaponView& other) = default;
    static void Describe(Engine::ComponentType<BazookaWeaponView>& t);

    void SetRocket(bool visible);
    Engine::GameObject* RocketModel() const { return _rocket; }
    Engine::Transform* BackMuzzle() const { return _backMuzzle; }

private:
    Engine::Transform* _backMuzzle = nullptr;
    Engine::GameObject* _rocket = nullptr;
    UI::Pool::ComponentPoolFactory* _factory = nullptr; // set in the scene, not read by play
};

} // namespace Game
