#pragma once
// The one scene component through which the engine enters the game. At start it builds the frame
// clock and the root injection context, installs the game's services and the components of its own
// object, and enters the initialise state; afterwards it only forwards the engine's three frame
// call-backs to the clock. While it is disabled (the pause screen) the clock raises nothing.
// A start-up that throws (bad tables, a missing service) leaves no run behind: Context() and
// Timer() are null, frames raise nothing, and a later Reload starts afresh.
#include "platform/scene/Component.h"

#include <memory>
#include <vector>

namespace Injection {
class Context;
}
namespace Game::Core {
class Timer;
}

namespace Game {

class GameStartBehaviour : public Engine::Component {
public:
    GameStartBehaviour();
    ~GameStartBehaviour() override;
    // A copy (the scene needs one per type) starts with no run of its own.
    GameStartBehaviour(const GameStartBehaviour& other);

    // Set to false as the very first step of start-up; a fast start that skips the menu is not
    // offered yet.
    bool IsFastStart = false;

    Injection::Context* Context() const { return _context; }
    Game::Core::Timer* Timer() const { return _timer; }

    // Tears the game down and runs the start-up sequence again with a new clock and new services.
    void Reload();

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

private:
    void StartUp();
    void AbandonRun();

    Game::Core::Timer* _timer = nullptr;
    Injection::Context* _context = nullptr;
    // What one start-up created; the context only refers to it. A reload parks the old set for
    // freeing at the end of the frame, since a call on it may still be running.
    struct Run;
    std::unique_ptr<Run> _run;
};

} // namespace Game
