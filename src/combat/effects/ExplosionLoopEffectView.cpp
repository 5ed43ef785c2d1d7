#include "combat/effects/ExplosionLoopEffectView.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Transform.h"

namespace Game {

// A copy records its own pieces when it wakes, never the original's.
ExplosionLoopEffectView::ExplosionLoopEffectView(const ExplosionLoopEffectView& other)
    : Effect(other), _parts(other._parts) {}

void ExplosionLoopEffectView::Describe(Engine::ComponentType<ExplosionLoopEffectView>& t) {
    t.Field("Parts", &ExplosionLoopEffectView::_parts);
}

void ExplosionLoopEffectView::Awake() {
    RecordParts();
}

void ExplosionLoopEffectView::RecordParts() {
    _localPositions.clear();
    _localPositions.reserve(_parts.size());
    for (const Engine::Transform* part : _parts)
        _localPositions.push_back(part != nullptr ? part->LocalPosition() : Engine::Vector3::Zero());
}

void ExplosionLoopEffectView::ResetParts() {
    // A wreck asked for before it ever woke has not recorded anything yet.
    if (_localPositions.size() != _parts.size()) RecordParts();
    for (std::size_t i = 0; i < _parts.size(); ++i)
        if (_parts[i] != nullptr) _parts[i]->SetLocalPosition(_localPositions[i]);
}

} // namespace Game
