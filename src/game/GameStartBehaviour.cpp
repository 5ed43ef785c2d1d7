#include "game/GameStartBehaviour.h"

#include "core/injection/Context.h"
#include "core/lifetime/DeferredDelete.h"
#include "core/states/GameStateManager.h"
#include "core/timer/Timer.h"
#include "core/utilities/Log.h"
#include "game/GameExtension.h"
#include "game/states/GameInitializeState.h"
#include "platform/app/Application.h"
#include "platform/scene/GameObject.h"

#include <exception>
#include <string>

namespace Game {

struct GameStartBehaviour::Run {
    std::unique_ptr<Game::Core::Timer> timer;
    std::unique_ptr<Injection::Context> context;
    std::vector<std::shared_ptr<void>> services;
};

namespace {

void TearDown(Injection::Context& context) {
    if (context.Has<States::GameStateManager>()) context.Get<States::GameStateManager>()->Dispose();
    context.Dispose();
}

} // namespace

GameStartBehaviour::GameStartBehaviour() = default;

GameStartBehaviour::GameStartBehaviour(const GameStartBehaviour& other)
    : Engine::Component(other), IsFastStart(other.IsFastStart) {}

GameStartBehaviour::~GameStartBehaviour() = default;

void GameStartBehaviour::Start() {
    StartUp();
}

void GameStartBehaviour::StartUp() {
    IsFastStart = false;
    // The previous run (after a reload) is freed at the end of the frame, since a call on it may
    // still be running; nothing here keeps it from then on.
    if (_run) Game::Core::DeferredDelete::Current().Park(std::move(_run));
    _run = std::make_unique<Run>();
    _run->timer = std::make_unique<Game::Core::Timer>();
    _timer = _run->timer.get();

    Engine::Application::SetTargetFrameRate(60);
    Engine::Application::SetVSyncCount(0);
    Engine::Application::SetRunInBackground(true);

    _run->context = std::make_unique<Injection::Context>();
    Injection::Context& context = *_run->context;
    try {
        GameExtension().Extend(context, _run->services);
        for (const auto& component : GetGameObject().Components()) context.Install(component.get());
        context.Install(_timer);
        context.ApplyInstall();
        context.Get<States::GameStateManager>()->SwitchToState<States::GameInitializeState>();
    } catch (...) {
        AbandonRun();
        throw;
    }
    _context = &context;
}

void GameStartBehaviour::AbandonRun() {
    // A start-up that failed part-way is torn down as a reload tears down a finished run, so that
    // nothing it subscribed stays behind, and the next Reload starts from nothing. The error that
    // stopped it is the one to report, not a later one from the half-built services.
    _timer = nullptr;
    _context = nullptr;
    std::unique_ptr<Run> failed = std::move(_run);
    try {
        TearDown(*failed->context);
    } catch (const std::exception& e) {
        Game::Log::Warning(std::string("GameStartBehaviour: tearing down a failed start-up: ") + e.what());
    }
    Game::Core::DeferredDelete::Current().Park(std::move(failed));
}

void GameStartBehaviour::Reload() {
    if (_context) TearDown(*_context);
    StartUp();
}

// Between a failed start-up and the next Reload there is no clock to forward to.
void GameStartBehaviour::Update() {
    if (_timer) _timer->Update();
}

void GameStartBehaviour::LateUpdate() {
    if (_timer) _timer->LateUpdate();
}

void GameStartBehaviour::FixedUpdate() {
    if (_timer) _timer->FixedUpdate();
}

} // namespace Game
