#pragma once
// Spins its object about one local axis by a fixed number of degrees every rendered frame. It is
// driven by the engine, not the game's clock, and the step is per frame, not per second.
#include "platform/scene/Component.h"

namespace Game::Utilities {

enum class RotationAxis { xAxis = 0, yAxis = 1, zAxis = 2 };

class PassiveRotate : public Engine::Component {
public:
    void Update() override;

    // Scene fields.
    RotationAxis axis = RotationAxis::xAxis;
    float rotationSpeed = 0.0f; // degrees per frame
};

} // namespace Game::Utilities
