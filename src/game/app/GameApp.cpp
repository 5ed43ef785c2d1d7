#include "core/lifetime/DeferredDelete.h"
#include "game/GameStartBehaviour.h"
#include "game/app/LaunchOptions.h"
#include "platform/app/EngineLoop.h"
#include "platform/app/Runtime.h"
#include "platform/base/DataError.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/services/JsonLineSpool.h"
#include "platform/services/VTManager.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Resources.h"
#include "platform/storage/SettingsStore.h"
#include "ui/GameView.h"

#include <fmt/format.h>

#include <exception>

namespace Game {
namespace {

// A headless run's wall clock starts here plus the seed, so the seed is the first millisecond
// the game reads.
constexpr std::int64_t kHeadlessWallClockBase = 1'700'000'000'000;
constexpr int kDefaultHeadlessFrames = 600;

void NameLayers() {
    Engine::Layers::SetName(8, "Unit");
    Engine::Layers::SetName(9, "Floor");
    Engine::Layers::SetName(10, "Player");
    Engine::Layers::SetName(11, "DiedUnit");
    Engine::Layers::SetName(12, "ItemCollide");
    Engine::Layers::SetName(13, "ItemNoCollide");
}

void BuildStartUpObject(Engine::Scene& scene) {
    Engine::GameObject* game = scene.CreateGameObject("Game");
    game->AddComponent<GameStartBehaviour>();
    game->AddComponent<UI::GameView>();
}

int Run(const LaunchOptions& options) {
    Engine::DataDirectory data(Engine::DataDirectory::Resolve(options.dataDir));
    Engine::DataDirectory::Scope dataScope(data);
    if (!data.EnsureExists()) Engine::Logger::Warning("Cannot create the data folder " + data.Path().string());
    Engine::Logger::OpenFile(data.File("fogshot.log").string());

    std::unique_ptr<Engine::SettingsStore> store = Engine::SettingsStore::OpenIn(data);
    Engine::SettingsStore::Scope storeScope(*store);

    Engine::VTManager publisher(data.Path() / Engine::JsonLineSpool::kAnalyticsFolder);
    Engine::VTManager::Scope publisherScope(publisher);

    Engine::Resources resources(Engine::Resources::FindRoot(options.assetsDir));
    Engine::Resources::Scope resourcesScope(resources);

    Game::Core::DeferredDelete deferred;
    Game::Core::DeferredDelete::Scope deferredScope(deferred);

    if (!options.headless) Engine::Logger::Info("No window support in this build yet: running headless");
    auto runtime = Engine::Runtime::CreateHeadless(kHeadlessWallClockBase + options.seed);
    runtime->Loop().AddEndOfFrame([&deferred] { deferred.Flush(); });
    Engine::Logger::Info(fmt::format("Fogshot headless run, seed {}, assets {}, data {}", options.seed,
                                     resources.Root().string(), data.Path().string()));

    NameLayers();
    BuildStartUpObject(runtime->GetScene());

    int frames = options.frames >= 0 ? options.frames : kDefaultHeadlessFrames;
    int ran = 0;
    for (; ran < frames; ++ran) runtime->Step(Engine::Runtime::kHeadlessFrameSeconds);
    Engine::Logger::Info(fmt::format("Ran {} frames ({:.2f} s of game time)", ran, runtime->GetClock().Time()));

    deferred.Flush();
    runtime.reset();
    deferred.Flush();
    return 0;
}

} // namespace

int RunGame(const LaunchOptions& options) {
    try {
        return Run(options);
    } catch (const Engine::DataError& e) {
        Engine::Logger::Error(e.what());
        return 3;
    } catch (const std::exception& e) {
        Engine::Logger::Exception(std::string("fogshot stopped: ") + e.what());
        return 1;
    }
}

} // namespace Game
