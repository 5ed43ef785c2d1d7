#pragma once
// Background traffic: cars drive their closed loops through the town while a level is played,
// taking no part in combat. The first module of the arena. A loop's cars start evenly spaced, the
// first at the loop's start, and every frame after the scene's own work they move on by CarsSpeed
// (units a second of scaled game time, so they slow with slow motion and stand when time does),
// turning smoothly into each new segment instead of snapping. The cars are the level's own objects:
// at Dispose they stay where they are.
//
// Some stages put the sniper's pedestal on a road a loop runs along: a car there would drive
// through the player and the camera behind. While a car is within kClearance of either (along the
// ground) it is not shown, and it comes back once it has passed.
#include "core/modules/Module.h"

#include <vector>

namespace Game {
class CarView;
class TrafficView;
} // namespace Game
namespace Game {
class GameManager;
}
namespace Game::Config {
class GameConfig;
}
namespace Game::Core {
class Timer;
}

namespace Game::Modules {

class TrafficModule final : public Level::Module<TrafficView> {
public:
    static constexpr float kAngleOffset = 90.0f;
    static constexpr float kAngleLerpFactor = 10.0f;
    static constexpr float kClearance = 3.0f;

    explicit TrafficModule(TrafficView* view);
    ~TrafficModule() override;

    void Initialize() override;
    void Dispose() override;

    // The loops' lengths and their cars, by loop.
    const std::vector<float>& TotalDistance() const { return _totalDistance; }
    const std::vector<std::vector<CarView*>>& Cars() const { return _cars; }

protected:
    void Injections(Injection::Fields& fields) override;

private:
    void TimerOnPOST_TICK();
    void Move(CarView* car, int path);
    // Shows the car unless it stands within kClearance of the player or the camera.
    void Clear(CarView* car);

    Core::Timer* _timer = nullptr;
    Config::GameConfig* _config = nullptr;
    GameManager* _gameManager = nullptr;
    std::vector<float> _totalDistance;
    std::vector<std::vector<CarView*>> _cars;
    bool _subscribed = false;
};

} // namespace Game::Modules
