#pragma once
// The hint module's view, on the level's object: the pool every hint view comes from and goes back
// to (its template carries a HintView).
#include "core/pool/ComponentPoolFactory.h"

namespace Game::Modules {

class HintModuleView final : public UI::Pool::ComponentPoolFactory {
public:
    HintModuleView() = default;
    HintModuleView(const HintModuleView& other) = default;
    // The pool's scene fields ("Prefab", "Count", "Content", "PoolStorage").
    static void Describe(Engine::ComponentType<HintModuleView>& t);
};

} // namespace Game::Modules
