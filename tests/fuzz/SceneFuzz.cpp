// Scene and template files through the engine's SceneLoader, with every component type of the game
// registered, in a headless engine like the game's own. Each input is read twice: as a scene file
// (scenes/Fuzz.json; the shipped templates beside it, loaded as the scene asks) and as a template
// file (templates/Fuzz.json, after the shipped weapons it may refer to). A scene that loads is then
// started up to the menu and, when it has the menu's Play button, played for a few frames, which
// must hold too: whatever the game needs from the scene is checked at load. Engine::DataError is the loader's
// answer to bad data.
#include "FuzzSupport.h"

#include "core/lifetime/DeferredDelete.h"
#include "game/GameComponents.h"
#include "game/SceneRequirements.h"
#include "platform/app/EngineLoop.h"
#include "platform/app/Runtime.h"
#include "platform/base/DataError.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/JsonLineSpool.h"
#include "platform/services/VTManager.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Resources.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Button.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kFramesOfPlay = 3;

struct Folders {
    fs::path base;
    fs::path sceneRoot;    // scenes/Fuzz.json and the shipped templates
    fs::path templateRoot; // templates/Fuzz.json and the shipped weapons
    fs::path data;
    std::array<std::string, Engine::Layers::kCount> layerNames; // as the engine names them
};

const Folders& TheFolders() {
    static const Folders folders = [] {
        Folders f;
        const fs::path base = fs::temp_directory_path() / ("fogshot-fuzz-scene-" + std::to_string(getpid()));
        fs::remove_all(base);
        f.base = base;
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(TheFolders().base, ignored);
        });
        const fs::path shipped = FuzzSupport::AssetsRoot() / "templates";
        f.sceneRoot = base / "scene";
        fs::create_directories(f.sceneRoot / "scenes");
        fs::create_directory_symlink(shipped, f.sceneRoot / "templates");
        f.templateRoot = base / "template";
        fs::create_directories(f.templateRoot / "templates");
        fs::create_symlink(shipped / "Weapons.json", f.templateRoot / "templates" / "Weapons.json");
        f.data = base / "data";
        for (int i = 0; i < Engine::Layers::kCount; ++i) f.layerNames[i] = Engine::Layers::LayerToName(i);
        return f;
    }();
    return folders;
}

void Write(const fs::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Everything a run makes current, fresh for each input so that no input leaves anything behind.
struct Run {
    Engine::DataDirectory data{TheFolders().data};
    Engine::DataDirectory::Scope dataScope{data};
    std::unique_ptr<Engine::SettingsStore> store = Engine::SettingsStore::OpenIn(data);
    Engine::SettingsStore::Scope storeScope{*store};
    Engine::VTManager publisher{data.Path() / Engine::JsonLineSpool::kAnalyticsFolder};
    Engine::VTManager::Scope publisherScope{publisher};
    Engine::Random random;
    Engine::Random::Scope randomScope{random};
    Engine::Resources resources{FuzzSupport::AssetsRoot()};
    Engine::Resources::Scope resourcesScope{resources};
    Game::Core::DeferredDelete deferred;
    Game::Core::DeferredDelete::Scope deferredScope{deferred};
    std::unique_ptr<Engine::Runtime> runtime = Engine::Runtime::CreateHeadless(1'700'000'000'000);

    Run() {
        runtime->Loop().AddEndOfFrame([this] { deferred.Flush(); });
    }
    ~Run() {
        deferred.Flush();
        runtime.reset();
        deferred.Flush();
        // Layer names are the engine's global table; a scene file renames slots.
        for (int i = 0; i < Engine::Layers::kCount; ++i)
            Engine::Layers::SetName(i, TheFolders().layerNames[i]);
    }
};

// Start-up to the menu, then Play as a finger presses it and a few frames of the stage.
void StartAndPlay(Run& run) {
    run.runtime->Step(Engine::Runtime::kHeadlessFrameSeconds);
    Engine::GameObject* play = run.runtime->GetScene().Find("Hud/Menu/Play");
    Engine::Button* button = play ? play->GetComponent<Engine::Button>() : nullptr;
    if (!button) return;
    button->Click();
    for (int i = 0; i < kFramesOfPlay; ++i) run.runtime->Step(Engine::Runtime::kHeadlessFrameSeconds);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::QuietLog();
    Game::RegisterAllComponents();
    TheFolders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzSupport::Input([&] {
        const Folders& folders = TheFolders();
        const std::string_view text = FuzzSupport::Text(data, size);
        fs::remove_all(folders.data);

        Write(folders.sceneRoot / "scenes" / "Fuzz.json", text);
        {
            Run run;
            bool loaded = false;
            FuzzSupport::Expect<Engine::DataError>("SceneLoader::LoadScene", [&] {
                Engine::SceneLoader loader(run.runtime->GetScene(), folders.sceneRoot.string());
                // As the program does: the scene's own checks, then what the game needs of it.
                Game::CheckGameScene(loader.LoadScene("Fuzz"), "Fuzz.json");
                loaded = true;
            });
            if (loaded)
                FuzzSupport::Expect<Engine::DataError>("a loaded scene's start-up and Play",
                                                       [&] { StartAndPlay(run); });
        }

        Write(folders.templateRoot / "templates" / "Fuzz.json", text);
        {
            Run run;
            FuzzSupport::Expect<Engine::DataError>("SceneLoader::LoadTemplates", [&] {
                Engine::SceneLoader loader(run.runtime->GetScene(), folders.templateRoot.string());
                loader.LoadTemplates("Weapons");
                loader.LoadTemplates("Fuzz");
            });
        }
    });
}
