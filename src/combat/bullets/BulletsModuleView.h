#pragma once
// The bullets module's view, on the level's object: the pool every bullet view comes from and goes
// back to (its template carries a BulletView).
#include "core/pool/ComponentPoolFactory.h"

namespace Game {

class BulletsModuleView final : public UI::Pool::ComponentPoolFactory {
public:
    BulletsModuleView() = default;
    BulletsModuleView(const BulletsModuleView& other) = default;
    // The pool's scene fields ("Prefab", "Count", "Content", "PoolStorage").
    static void Describe(Engine::ComponentType<BulletsModuleView>& t);
};

} // namespace Game
