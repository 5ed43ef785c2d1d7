#pragma once
// A parachutist's leap out of the struck helicopter: half a second along a short straight path up
// and out to one side (within 35 degrees of the world +x or -x direction). It then hangs at the end
// of the leap until the rockets module sends it down (LandingState) or a shot kills it.
#include "arena/units/UnitState.h"

namespace Game::Core {
class Timer;
}

namespace Game {

class JumpFromHelicopterState final : public UnitState {
public:
    static constexpr float kMaxDegree = 35.0f;
    static constexpr float kMaxHeight = 3.0f;
    static constexpr float kMinHeight = 1.0f;
    static constexpr float kMaxRadius = 3.5f;
    static constexpr float kMinRadius = 1.5f;
    static constexpr float kHalfCircle = 180.0f;
    static constexpr float kTimeJump = 0.5f; // seconds

    void Initialize() override;
    void Dispose() override;

protected:
    void Injections(Injection::Fields& fields) override;

private:
    void OnTICK();

    Core::Timer* _timer = nullptr;
    bool _subscribed = false;
};

} // namespace Game
