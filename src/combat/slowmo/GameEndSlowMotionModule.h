#pragma once
// Applies the time scales the rocket's kill-cam asks for (SCENE_SLOW_MOTION on the stage's
// slow-motion detector) and lets a tap that is not on the UI bring time back to normal speed at
// once; the kill-cam keeps its own course and asks for 1 from then on. Between two requests a tap
// is needed only once.
#include "core/modules/Module.h"

namespace Game {
class GameManager;
}
namespace Game::Core {
class Timer;
}
namespace Game::Managers {
class InputManager;
class SlowMoDetectionManager;
} // namespace Game::Managers

namespace Game::Modules {

class GameEndSlowMotionModule final : public Level::Module<> {
public:
    static constexpr float kDefaultTimeScale = 1.0f;

    GameEndSlowMotionModule();
    ~GameEndSlowMotionModule() override;

    void Initialize() override;
    void Dispose() override;

    // A tap would restore normal speed now.
    bool IsSkip() const { return _isSkip; }

protected:
    void Injections(Injection::Fields& fields) override;

private:
    void OnScene(float timeScale);
    void OnTICK();

    GameManager* _gameManager = nullptr;
    Core::Timer* _timer = nullptr;
    Managers::SlowMoDetectionManager* _slowMoDetectionManager = nullptr;
    Managers::InputManager* _inputManager = nullptr;
    bool _isSkip = false;
    bool _subscribed = false;
};

} // namespace Game::Modules
