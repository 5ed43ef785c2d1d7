/*
 * Moves and turns one mark when its owner asks; frame calls are switched off, so the mark does
 * nothing by itself between those calls.
 */
#include "guidance/ExclamationMarkView.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Transform.h"

namespace Game::Modules {

ExclamationMarkView::ExclamationMarkView() {
    SetReceivesFrameCalls(false);
}

void ExclamationMarkView::Describe(Engine::ComponentType<ExclamationMarkView>&) {}

void ExclamationMarkView::SetPosition() {
    // Without a target the mark stays where it is.
    if (Target == nullptr) return;
    GetTransform().SetPosition(Target->Position() + Engine::Vector3{0.0f, kUnderUnitHeightFactor, 0.0f});
}

void ExclamationMarkView::SetStartPosition() {
    GetTransform().SetPosition({0.0f, -kStartPosition, 0.0f});
}

void ExclamationMarkView::LookAt(Engine::Vector3 position) {
    Engine::Transform& transform = GetTransform();
    const Engine::Vector3 own = transform.Position();
    // With the point straight above or below there is no horizontal direction to face, so the last
    // rotation is kept.
    if (position.x == own.x && position.z == own.z) return;
    transform.LookAt({position.x, own.y, position.z});
}

} // namespace Game::Modules
