#pragma once
// The rockets module's view, on the level's object: the pool every rocket view comes from and goes
// back to (its template carries a RocketView).
#include "core/pool/ComponentPoolFactory.h"

namespace Game {

class RocketsModuleView final : public UI::Pool::ComponentPoolFactory {
public:
    RocketsModuleView() = default;
    RocketsModuleView(const RocketsModuleView& other) = default;
    // The pool's scene fields ("Prefab", "Count", "Content", "PoolStorage").
    static void Describe(Engine::ComponentType<RocketsModuleView>& t);
};

} // namespace Game
