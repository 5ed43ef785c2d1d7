#include "game/GameStartBehaviour.h"

#include "core/injection/Context.h"
#include "core/lifetime/DeferredDelete.h"
#include "core/states/GameStateManager.h"
#include "core/timer/Timer.h"
#include "game/GameExtension.h"
#include "game/states/GameInitializeState.h"
#include "platform/app/Application.h"
#include "platform/scene/GameObject.h"

namespace Game {

struct GameStartBehaviour::Run {
    std::unique_ptr<Game::Core::Timer> timer;
    std::unique_ptr<Injection::Context> context;
    std::vector<std::shared_ptr<void>> services;
};

GameStartBehaviour::GameStartBehaviour() = default;

GameStartBehaviour::GameStartBehaviour(const GameStartBehaviour& other)
    : Engine::Component(other), IsFastStart(other.IsFastStart) {}

GameStartBehaviour::~GameStartBehaviour() = default;

void GameStartBehaviour::Start() { StartUp(); }

void GameStartBehaviour::StartUp() {
    IsFastStart = false;
    auto run = std::make_unique<Run>();
    run->timer = std::make_unique<Game::Core::Timer>();
    _timer = run->timer.get();

    Engine::Application::SetTargetFrameRate(60);
    Engine::Application::SetVSyncCount(0);
    Engine::Application::SetRunInBackground(true);

    run->context = std::make_unique<Injection::Context>();
    Injection::Context& context = *run->context;
    GameExtension().Extend(context, run->services);
    for (const auto& component : GetGameObject().Components()) context.Install(component.get());
    context.Install(_timer);
    context.ApplyInstall();

    // The previous run (after a reload) stays alive until this one owns the context.
    if (_run) Game::Core::DeferredDelete::Current().Park(std::move(_run));
    _run = std::move(run);
    context.Get<States::GameStateManager>()->SwitchToState<States::GameInitializeState>();
    _context = &context;
}

void GameStartBehaviour::Reload() {
    if (_context) {
        _context->Get<States::GameStateManager>()->Dispose();
        _context->Dispose();
    }
    StartUp();
}

void GameStartBehaviour::Update() { _timer->Update(); }

void GameStartBehaviour::LateUpdate() { _timer->LateUpdate(); }

void GameStartBehaviour::FixedUpdate() { _timer->FixedUpdate(); }

} // namespace Game
