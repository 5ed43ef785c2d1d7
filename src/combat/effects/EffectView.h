#pragma once
// The effect module's view, on the level's object: one pool per effect kind, filled from the effect
// templates (a request for a kind copies the template that carries it).
#include "core/pool/MultiplyComponentPoolFactory.h"

namespace Game {

class EffectView final : public UI::Pool::MultiplyComponentPoolFactory {
public:
    EffectView() = default;
    EffectView(const EffectView& other) = default;
    // The pool's scene fields ("Prefabs", "Count", "Content", "PoolStorage").
    static void Describe(Engine::ComponentType<EffectView>& t);
};

} // namespace Game
