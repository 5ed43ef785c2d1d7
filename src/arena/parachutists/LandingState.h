#pragma once
// A parachutist's descent. On entry it is moved, at its height, to the far side of the fog ring as
// the player sees it (fog radius + 8 from the centre, within 15 degrees of straight across), the
// parachute opens over a second, and it floats down at the level's landing speed towards a second
// point on that circle, swaying and rolling under the canopy and turning to face the player. Reaching
// the ground loses the stage (LOST_GAME); a shot kills it like any enemy.
//
// The landing point stays on the circle the player looks across: every spot of our level has the
// player looking at the fog centre, so a point within 15 degrees of straight across is in view
// wherever the ring lies.
#include "arena/units/UnitState.h"
#include "platform/math/Vector3.h"

namespace Game {
class GameManager;
}
namespace Game::Config {
class GameConfig;
}
namespace Game::Core {
class Timer;
}
namespace Game::Managers::Analytic {
class AnalyticManager;
}

namespace Game {

class LandingState final : public UnitState {
public:
    static constexpr float kMaxDegree = 15.0f;
    static constexpr float kAngleOffset = 90.0f;
    static constexpr float kOffsetRadius = 8.0f;
    static constexpr float kAmplitudeUnit = 0.5f;
    static constexpr float kFrequency = 0.2f;
    static constexpr float kParachuteOpenTime = 1.0f; // seconds

    // The canopy grows from a speck to the rest transform it has on the character template.
    const Engine::Vector3 kStartParachuteScale{0.0001f, 0.0001f, 0.0001f};
    const Engine::Vector3 kEndParachuteScale{1.0f, 1.0f, 1.0f};
    const Engine::Vector3 kStartParachutePosition{0.0f, 0.0f, 0.0f};
    const Engine::Vector3 kEndParachutePosition{0.0f, 0.0f, 0.0f};

    void Initialize() override;
    void Dispose() override;

    // Where the descent ends.
    Engine::Vector3 LandingPoint() const { return _landingPoint; }
    // The point on the landing circle at `degree` from straight across, at height `y`.
    static Engine::Vector3 PointAcrossRing(const GameManager& hub, float degree, float y);

protected:
    void Injections(Injection::Fields& fields) override;

private:
    void OnTICK();
    void OnParachuteOpen();

    Core::Timer* _timer = nullptr;
    Config::GameConfig* _config = nullptr;
    GameManager* _gameManager = nullptr;
    Managers::Analytic::AnalyticManager* _analyticManager = nullptr;

    float _amplitudeParachute = 0.0f;
    Engine::Vector3 _landingPoint;
    bool _subscribed = false;
    bool _landed = false;
};

} // namespace Game
