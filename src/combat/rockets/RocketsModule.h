#pragma once
// The bazooka's rockets, in the helicopter phase at the end of a block. On ADD_NEW_ROCKET it takes
// a rocket from its view's pool, points it from the muzzle along the tap ray and hands it to a
// RocketController, which decides the rocket's end from what the tap ray met: the helicopter (the
// kill-cam, the wreck and the parachutists), the ground (an explosion with area damage shortly
// before the rocket's flight time ends) or nothing (it flies off and is removed). The module
// removes a controller's rocket on the frame after the controller says it is done.
//
// Input was switched off when the helicopter phase began; the module gives it back a second after
// it starts, counted in real time so that a frozen clock cannot keep the player's hand off.
//
// The arena play state adds the module when the helicopter starts to leave; it owns the controllers
// and their rocket views until it is disposed.
#include "core/modules/Module.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <memory>
#include <vector>

namespace Game {
class GameManager;
class RocketView;
class RocketsModuleView;
} // namespace Game
namespace Game::Config {
class GameConfig;
}
namespace Game::Core {
class Timer;
}
namespace Game::Managers {
class HudManager;
class InputManager;
class SlowMoDetectionManager;
} // namespace Game::Managers
namespace Game::Managers::Analytic {
class AnalyticManager;
}
namespace Game::UI {
class GameView;
}

namespace Game::Modules {

class RocketsModule final : public Level::Module<RocketsModuleView> {
public:
    class RocketController;

    static constexpr float kOffsetY = 0.028f;
    static constexpr float kStartTimeScale = 0.05f;
    static constexpr float kEndTimeScale = 1.0f;
    static constexpr float kTimeToMoveDefaultPosition = 0.01f;
    // Real seconds after the start before input comes back.
    static constexpr float kInputDelay = 1.0f;

    explicit RocketsModule(RocketsModuleView* view);
    ~RocketsModule() override;

    void Initialize() override;
    void Dispose() override;

    // Rockets in flight, in firing order.
    const std::vector<std::unique_ptr<RocketController>>& Rockets() const { return _rocketControllers; }

protected:
    void Injections(Injection::Fields& fields) override;

private:
    void AddNewRocket(Engine::Vector3 muzzle, Engine::Ray ray, Engine::Vector2 screenPosition);
    void RemoveRocket(std::size_t index);
    void TimerOnTICK();
    void RestoreInput();

    Core::Timer* _timer = nullptr;
    UI::GameView* _gameView = nullptr;
    Managers::HudManager* _hudManager = nullptr;
    Config::GameConfig* _config = nullptr;
    GameManager* _gameManager = nullptr;
    Managers::InputManager* _inputManager = nullptr;
    Managers::SlowMoDetectionManager* _slowMoDetectionManager = nullptr;
    Managers::Analytic::AnalyticManager* _analyticManager = nullptr;

    std::vector<std::unique_ptr<RocketController>> _rocketControllers;
    float _inputAt = 0.0f; // real time at which input comes back
    bool _inputPending = false;
};

} // namespace Game::Modules
