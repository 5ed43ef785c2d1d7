#pragma once
// A warning mark over an enemy that is about to get away (or, in the mini-game, about to fire). The
// module hangs it over its target every frame, turned towards the player, until its time is up or
// the target dies or escapes. Marks not in use are parked far below the world.
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace Engine {
class Transform;
}

namespace Game::Modules {

class ExclamationMarkView : public Engine::Component {
public:
    static constexpr float kUnderUnitHeightFactor = 0.85f;
    static constexpr float kStartPosition = 100.0f;

    ExclamationMarkView();
    ExclamationMarkView(const ExclamationMarkView& other) = default;
    static void Describe(Engine::ComponentType<ExclamationMarkView>& t);

    float Time = 0.0f;                   // game time at which the mark goes
    Engine::Transform* Target = nullptr; // what it hangs over

    // Over the target: its position raised by kUnderUnitHeightFactor (the art sits above that).
    void SetPosition();
    void SetStartPosition();
    // Turns about the vertical only, so the mark stays upright.
    void LookAt(Engine::Vector3 position);
};

} // namespace Game::Modules
