#pragma once
// A bullet in flight: the pooled scene object with its trail. The bullets module sets its speed and
// moves it; the view only spins and keeps the trail.
#include "platform/scene/Component.h"

namespace Engine {
class TrailRenderer;
}

namespace Game {

class BulletView final : public Engine::Component {
public:
    BulletView() = default;
    BulletView(const BulletView& other) = default;
    // Scene fields "Trail", "Speed".
    static void Describe(Engine::ComponentType<BulletView>& t);

    Engine::TrailRenderer* Trail() const { return _trail; }

    // World units a second along the bullet's forward axis.
    float Speed = 0.0f;

    // Spins the bullet by `degrees` about its own forward axis.
    void SetRotateForward(float degrees);

private:
    Engine::TrailRenderer* _trail = nullptr;
};

} // namespace Game
