#pragma once
// The plinth the player stands on, a little outside the fog circle. Code only moves and turns it:
// SetPedestal puts it under the player and turns it so that Angles reads the yaw from the
// pedestal towards the fog centre, the player's viewing direction for the helicopter and the props.
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace Game {

class PedestalView : public Engine::Component {
public:
    // The look-at leaves the model's front 90 degrees off the viewing direction; Angles takes it back.
    static constexpr float kAngleOffset = 90.0f;

    PedestalView();
    PedestalView(const PedestalView& other) = default;
    static void Describe(Engine::ComponentType<PedestalView>& t);

    // World position.
    Engine::Vector3 Position() const;
    void SetPosition(Engine::Vector3 position);
    // The yaw + 90.
    float Angles() const;
    // Turns the pedestal by -value about the vertical axis, keeping pitch and roll.
    void SetAngles(float value);

    void SetPedestal(Engine::Vector3 playerPosition, Engine::Vector3 fogPosition);
};

} // namespace Game
