#pragma once
// Drives the bar that fills while the helicopter flies away: the flight is one or more stages, each
// started with AddStageDuration, and after every frame the bar shows the stages done plus the share
// of the current one played, in game time (slow motion slows the bar with the helicopter). Until a
// stage is added the bar stays where it is.
#include "ui/Mediator.h"
#include "ui/hud/HelicopterProgressView.h"

namespace Game::Core {
class Timer;
}

namespace Game::UI::Hud {

class HelicopterProgressMediator : public Game::Core::UI::Mediator<HelicopterProgressView> {
public:
    HelicopterProgressMediator();
    ~HelicopterProgressMediator() override;

    // Starts stage `stage` (from 0) of `totalStages`, lasting `duration` seconds of game time, now.
    void AddStageDuration(float duration, int stage, int totalStages);

protected:
    void Show() override;
    void Hide() override;
    void Injections(Injection::Fields& fields) override;

private:
    void OnTICK();

    Core::Timer* _timer = nullptr;
    float _currentStage = 0.0f;
    float _totalStages = 0.0f;
    float _startStageTime = 0.0f;
    float _duration = 0.0f;
};

} // namespace Game::UI::Hud
