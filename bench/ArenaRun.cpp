/*
 * Sets up and tears down the headless game the arena benchmarks share, and holds their helpers.
 * The constructor makes the services current, creates the runtime, loads the main scene and runs a
 * frame, then takes the root context the accessors read from. The destructor undoes this in a
 * fixed order.
 */
#include "ArenaRun.h"

#include "game/GameComponents.h"
#include "game/GameStartBehaviour.h"
#include "platform/app/EngineLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/JsonLineSpool.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace Bench {
namespace {

constexpr std::int64_t kWallClockStart = 1'700'000'000'000;

// mkdtemp overwrites the six X's in place, so it needs a string it can write to.
std::filesystem::path FreshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fogshot-bench-XXXXXX").string();
    return mkdtemp(pattern.data());
}

} // namespace

// Members are built in the order the header declares them, which puts the runtime after every
// service scope and after the log is silenced.
HeadlessGame::HeadlessGame()
    : _folder(FreshFolder()), _data(_folder), _dataScope(_data), _store(Engine::SettingsStore::OpenIn(_data)),
      _storeScope(*_store), _publisher(_data.Path() / Engine::JsonLineSpool::kAnalyticsFolder),
      _publisherScope(_publisher), _randomScope(_random), _resources(Engine::Resources::FindRoot()),
      _resourcesScope(_resources), _deferredScope(_deferred),
      _quiet(Engine::Logger::SetCapture([](Engine::LogLevel, std::string_view) {})),
      runtime(Engine::Runtime::CreateHeadless(kWallClockStart)) {
    Engine::Logger::SetConsoleLevel(Engine::LogLevel::Error);
    runtime->Loop().AddEndOfFrame([this] { _deferred.Flush(); });
    Game::RegisterAllComponents();
    Engine::SceneLoader(runtime->GetScene(), _resources.Root().string()).LoadScene("Main");
    Frame();
    for (Engine::GameObject* root : runtime->GetScene().RootObjects())
        if (auto* start = root->GetComponent<Game::GameStartBehaviour>()) _root = start->Context();
}

// The bot was built on the runtime's scene and input, so it goes first. The second flush takes
// what the runtime's own teardown queued.
HeadlessGame::~HeadlessGame() {
    bot.reset();
    _deferred.Flush();
    runtime.reset();
    _deferred.Flush();
    Engine::Logger::SetCapture(std::move(_quiet));
    Engine::Logger::SetConsoleLevel(Engine::LogLevel::Info);
    std::filesystem::remove_all(_folder);
}

Game::Bot::BotRun& HeadlessGame::StartBot() {
    Game::Bot::BotSettings settings;
    settings.skill = 1.0f;
    bot = std::make_unique<Game::Bot::BotRun>(runtime->GetScene(), runtime->GetInput(), settings, 1);
    return *bot;
}

// Sorts its own copy, then rounds to the nearest rank: four values at 0.5 give 0.5 * 3 + 0.5 = 2,
// the third smallest.
double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

// Starting from -1 lets level 0 win even with no enemies; on a tie the earlier level stays.
int DensestLevel(const Game::Config::GameConfig& config) {
    int best = 0;
    int bestCount = -1;
    for (int i = 0; i < config.GetMaxLevelsCount(); ++i) {
        const Game::Config::Level level = config.GetLevel(i);
        int count = 0;
        for (const Game::Modules::Wave& wave : {level.Wave1, level.Wave2, level.Wave3})
            count += wave.CountOnWave + wave.CountArmorInWave + wave.CountCoverBillBoards +
                     wave.CountCoverCardBoxes + wave.CountCoverBarrels;
        if (count > bestCount) {
            best = i;
            bestCount = count;
        }
    }
    return best;
}

} // namespace Bench
