#pragma once
// The exclamation mark module's view, on the level's object: the pool of marks (its template
// carries an ExclamationMarkView).
#include "core/pool/ComponentPoolFactory.h"

namespace Game::Modules {

class ExclamationMarkModuleView final : public UI::Pool::ComponentPoolFactory {
public:
    ExclamationMarkModuleView() = default;
    ExclamationMarkModuleView(const ExclamationMarkModuleView& other) = default;
    // The pool's scene fields ("Prefab", "Count", "Content", "PoolStorage").
    static void Describe(Engine::ComponentType<ExclamationMarkModuleView>& t);
};

} // namespace Game::Modules
