#pragma once
// A car of the background traffic. The traffic module moves it along its loop by Distance (which
// only grows; the module wraps it); the car itself turns its wheels about their own x axis after
// the frame's updates, in scaled time, so they stop with the game.
#include "platform/scene/Component.h"

#include <vector>

namespace Engine {
class Transform;
}

namespace Game {

class CarView : public Engine::Component {
public:
    CarView() = default;
    CarView(const CarView& other) = default;
    // Scene fields: "Wheels" (transforms), "XWheelSpeed" (degrees a second).
    static void Describe(Engine::ComponentType<CarView>& t);

    float Distance = 0.0f; // travelled along the loop

    const std::vector<Engine::Transform*>& Wheels() const { return _wheels; }
    float XWheelSpeed() const { return _xWheelSpeed; }

    void LateUpdate() override;

private:
    std::vector<Engine::Transform*> _wheels;
    float _xWheelSpeed = 0.0f;
};

} // namespace Game
