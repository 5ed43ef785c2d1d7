/*
 * Gives a scene marker's world position and switches off its mesh renderer at start; a marker
 * without a renderer is left alone.
 */
#include "arena/paths/PathPointView.h"

#include "platform/render/MeshRenderer.h"
#include "platform/scene/Transform.h"

namespace Game {

void PathPointView::Describe(Engine::ComponentType<PathPointView>&) {}

Engine::Vector3 PathPointView::Position() const {
    return GetTransform().Position();
}

void PathPointView::Start() {
    if (auto* renderer = GetComponent<Engine::MeshRenderer>()) renderer->SetEnabled(false);
}

} // namespace Game
