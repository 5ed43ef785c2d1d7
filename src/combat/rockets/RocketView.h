#pragma once
// A rocket in flight: the pooled scene object with its model and speed trail. It moves itself:
// every frame, while active, it spins a degree about its own forward axis and flies along that axis
// at Speed (scaled time), so it goes straight wherever it was pointed. The rockets module points it,
// sets its speed and takes it back.
#include "platform/scene/Component.h"

namespace Engine {
class TrailRenderer;
}

namespace Game {

class RocketView final : public Engine::Component {
public:
    static constexpr float kSpinDegrees = 1.0f; // a frame

    RocketView() = default;
    RocketView(const RocketView& other) = default;
    // Scene fields "Trail", "Speed".
    static void Describe(Engine::ComponentType<RocketView>& t);

    void Update() override;

    Engine::TrailRenderer* Trail() const { return _trail; }

    // World units a second along the rocket's forward axis.
    float Speed = 0.0f;

private:
    Engine::TrailRenderer* _trail = nullptr;
};

} // namespace Game
