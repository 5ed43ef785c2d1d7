/*
 * Uses the axis value as the index of the angle to set.
 */
#include "core/utilities/PassiveRotate.h"

#include "platform/scene/Transform.h"

namespace Game::Utilities {

void PassiveRotate::Update() {
    Engine::Vector3 euler;
    euler[static_cast<int>(axis)] = rotationSpeed;
    GetTransform().Rotate(euler);
}

} // namespace Game::Utilities
