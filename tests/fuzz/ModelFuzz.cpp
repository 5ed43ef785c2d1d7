// The saved model as start-up reads it: the input is the text under the settings key "model",
// read by GameModel::Load, whose promise is that no saved text stops the game. Nothing may escape
// it; an unreadable text must be kept aside; what the model then saves must read back as the same
// model; and no warning about a bad value may print the whole of a huge value.
#include "FuzzSupport.h"

#include "game/model/GameModel.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Clock.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr std::size_t kLongestLogLine = 64 * 1024;

struct World {
    std::filesystem::path folder;
    std::unique_ptr<Engine::Clock> clock;
    std::unique_ptr<Engine::SettingsStore> store;
    std::optional<Engine::Clock::Scope> clockScope;
    std::optional<Engine::SettingsStore::Scope> storeScope;
};

// Made once and never torn down: the store only ever holds the inputs in memory (no Flush), and
// the process ends inside libFuzzer.
World& TheWorld() {
    static World* world = [] {
        auto* w = new World;
        w->folder =
            std::filesystem::temp_directory_path() / ("fogshot-fuzz-model-" + std::to_string(getpid()));
        std::filesystem::create_directories(w->folder);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(TheWorld().folder, ignored);
        });
        w->clock = std::make_unique<Engine::Clock>(std::make_unique<Engine::ManualTimeSource>());
        w->clockScope.emplace(*w->clock);
        w->store = std::make_unique<Engine::SettingsStore>(w->folder / Engine::SettingsStore::kFileName);
        w->storeScope.emplace(*w->store);
        return w;
    }();
    return *world;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::QuietLog();
    Engine::Logger::SetCapture([](Engine::LogLevel, std::string_view line) {
        if (line.size() > kLongestLogLine)
            FuzzSupport::Finding("a log line of " + std::to_string(line.size()) +
                                 " bytes: " + std::string(line.substr(0, 200)));
    });
    TheWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzSupport::Input([&] {
        Engine::SettingsStore& store = *TheWorld().store;
        const std::string saved(FuzzSupport::Text(data, size));
        store.SetString(Game::GameModel::kKey, saved);

        FuzzSupport::Expect<>("GameModel::Load", [&] {
            Game::GameModel model = Game::GameModel::Load();
            if (model.UnreadableSavedText()) {
                if (*model.UnreadableSavedText() != saved)
                    FuzzSupport::Finding("the unreadable text kept is not the saved one");
                std::optional<std::string> key = model.KeepUnreadableSavedText(store);
                if (!key || store.GetString(*key) != saved)
                    FuzzSupport::Finding("the unreadable text was not kept aside");
            }
            const std::string written = model.ToJson();
            const std::string again = Game::GameModel::FromJson(written).ToJson();
            if (again != written)
                FuzzSupport::Finding("the saved model reads back differently:\n  " + written + "\n  " +
                                     again);
        });

        for (const std::string& key : store.Keys())
            if (key != Game::GameModel::kKey) store.DeleteKey(key);
    });
}
