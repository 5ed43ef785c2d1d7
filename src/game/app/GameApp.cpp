#include "core/lifetime/DeferredDelete.h"
#include "game/GameComponents.h"
#include "game/SceneRequirements.h"
#include "game/app/AssetsLocation.h"
#include "game/app/LaunchOptions.h"
#include "game/app/Version.h"
#include "game/app/WindowMemory.h"
#include "game/bot/BotRun.h"
#include "platform/app/Application.h"
#include "platform/app/EngineLoop.h"
#include "platform/app/Runtime.h"
#include "platform/audio/AudioSystem.h"
#include "platform/base/Assert.h"
#include "platform/base/DataError.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebRunner.h"
#else
#include "platform/audio/sdl/MixerAudioDevice.h"
#include "platform/gl/WindowRunner.h"
#endif
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/JsonLineSpool.h"
#include "platform/services/VTManager.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Resources.h"
#include "platform/storage/SettingsStore.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>

namespace Game {
namespace {

// Where the build put things: the installed assets relative to the installed program, and the
// checkout's own assets for a program run from its build tree.
#ifndef FOGSHOT_INSTALLED_ASSETS
#define FOGSHOT_INSTALLED_ASSETS "../share/fogshot/assets"
#endif
#ifndef FOGSHOT_BUILD_ASSETS
#define FOGSHOT_BUILD_ASSETS ""
#endif

// A headless run's wall clock starts here plus the seed, so the seed is the first millisecond
// the game reads.
constexpr std::int64_t kHeadlessWallClockBase = 1'700'000'000'000;
[[maybe_unused]] constexpr int kDefaultHeadlessFrames = 600;
// A headless bot run that has not played its stages in this many frames a stage is stuck.
[[maybe_unused]] constexpr int kBotFramesPerStage = 60 * 600;

constexpr const char* kMainScene = "Main";
[[maybe_unused]] constexpr const char* kWindowIcon = "icons/fogshot.png";
// The clips' own rate; 16 voices cover a burst, an explosion and the loops together.
#ifndef __EMSCRIPTEN__
constexpr int kAudioSampleRate = 22050;
constexpr int kAudioChannels = 16;
#endif

std::filesystem::path ShippedAssets(const LaunchOptions& options) {
    AssetsSearch search;
    search.explicitDir = options.assetsDir;
    if (const char* env = std::getenv("FOGSHOT_ASSETS")) search.environmentDir = env;
    search.executable = RunningExecutable();
    search.installed = FOGSHOT_INSTALLED_ASSETS;
    search.buildTree = FOGSHOT_BUILD_ASSETS;
    return FindAssets(search);
}

Engine::LogLevel ConsoleLevel(Verbosity verbosity) {
    switch (verbosity) {
    case Verbosity::Quiet:
        return Engine::LogLevel::Error;
    case Verbosity::Verbose:
        return Engine::LogLevel::Info;
    case Verbosity::Normal:
        break;
    }
    return Engine::LogLevel::Warning;
}

// Everything one run of the game holds, each made current in turn; the members go in reverse.
// The window's run keeps it on the stack; a browser page keeps it as long as the page lives.
struct Session {
    explicit Session(const LaunchOptions& launch)
        : options(launch), data(Engine::DataDirectory::Resolve(options.dataDir)), dataScope(data),
          store(OpenStore(data)), storeScope(*store),
          publisher(data.Path() / Engine::JsonLineSpool::kAnalyticsFolder), publisherScope(publisher),
          randomScope(random), resources(ShippedAssets(options)), resourcesScope(resources),
          deferredScope(deferred) {}

    static std::unique_ptr<Engine::SettingsStore> OpenStore(Engine::DataDirectory& data) {
        if (!data.EnsureExists())
            Engine::Logger::Warning("Cannot create the data folder " + data.Path().string());
        Engine::Logger::OpenFile(data.File("fogshot.log").string());
        return Engine::SettingsStore::OpenIn(data);
    }

    // The runtime for a window (real time) or for a headless run (virtual time, also a seeded
    // window's); then the scene and the bot.
    void Begin(bool window, bool realTime) {
        runtime = realTime ? Engine::Runtime::CreateRealTime()
                           : Engine::Runtime::CreateHeadless(kHeadlessWallClockBase + options.seed);
        runtime->Loop().AddEndOfFrame([this] { deferred.Flush(); });
        Engine::Logger::Info(fmt::format("Fogshot {} run, seed {}, assets {}, data {}, version {}",
                                         window ? "window" : "headless", options.seed,
                                         resources.Root().string(), data.Path().string(), VersionText()));

        // The scene names its layers and holds the start-up object; a fault in it is a DataError.
        RegisterAllComponents();
        Engine::SceneLoader loader(runtime->GetScene(), resources.Root().string());
        CheckGameScene(loader.LoadScene(kMainScene),
                       (resources.Root() / "scenes" / (std::string(kMainScene) + ".json")).string());

        // The bot looks and taps after each frame, once the frame's deferred deletes are done.
        if (options.autoplay) {
            Bot::BotSettings settings;
            settings.skill = options.botSkill;
            // Skill 0 is the bot that never shoots, as the flag's help says.
            settings.shoots = options.botSkill > 0.0f;
            settings.seed = static_cast<std::uint32_t>(options.seed);
            bot = std::make_unique<Bot::BotRun>(runtime->GetScene(), runtime->GetInput(), settings,
                                                options.stages);
            bot->OnReport = [](const Bot::StageReport& report) {
                std::fputs((report.Line() + "\n").c_str(), stdout);
                std::fflush(stdout);
                Engine::Logger::Info("Stage played: " + report.Line());
            };
            runtime->Loop().AddEndOfFrame([this] {
                if (!bot) return;
                bot->Update();
                if (bot->Done()) Engine::Application::Quit();
            });
        }
    }

    // After the frames: the bot's verdict, then the runtime goes while the services are current.
    int End(int code) {
        if (bot && options.stages > 0 && !bot->Done()) {
            Engine::Logger::Error(fmt::format("The bot played {} of {} stages before the run stopped",
                                              bot->Reports().size(), options.stages));
            code = code == 0 ? 1 : code;
        }
        if (bot) {
            const std::string summary = Bot::SummaryLine(bot->Reports());
            std::fputs((summary + "\n").c_str(), stdout);
            std::fflush(stdout);
            Engine::Logger::Info("Bot run: " + summary);
        }
        bot.reset();
        Engine::Logger::Info(fmt::format("Ran {} frames ({:.2f} s of game time)",
                                         runtime->GetClock().FrameCount(), runtime->GetClock().Time()));
        deferred.Flush();
        runtime.reset();
        deferred.Flush();
        return code;
    }

    LaunchOptions options;
    Engine::DataDirectory data;
    Engine::DataDirectory::Scope dataScope;
    std::unique_ptr<Engine::SettingsStore> store;
    Engine::SettingsStore::Scope storeScope;
    Engine::VTManager publisher;
    Engine::VTManager::Scope publisherScope;
    // The engine's seeded generator; the arena seeds it again at every stage.
    Engine::Random random;
    Engine::Random::Scope randomScope;
    Engine::Resources resources;
    Engine::Resources::Scope resourcesScope;
    Game::Core::DeferredDelete deferred;
    Game::Core::DeferredDelete::Scope deferredScope;
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<Bot::BotRun> bot;
};

#ifdef __EMSCRIPTEN__

// The page's frames go on after this returns: the session and the runner live as long as the page.
int Run(const LaunchOptions& options) {
    Engine::Ensure(options.seed >= 0 && options.seed <= LaunchOptions::kMaxSeed,
                   "RunGame(): the seed is out of range");
    auto* session = new Session(options);
    Engine::WebRunnerOptions webOptions;
    webOptions.showFps = options.showFps;
    webOptions.texturesDir = (session->resources.Root() / "textures").string();
    auto* web = new Engine::WebRunner(webOptions);
    if (!web->Open()) {
        Engine::Logger::Error("No WebGL 2 canvas: " + web->Error());
        return 1;
    }
    session->Begin(true, true);
    web->Start(*session->runtime);
    return 0;
}

#else

int Run(const LaunchOptions& options) {
    Engine::Ensure(options.seed >= 0 && options.seed <= LaunchOptions::kMaxSeed,
                   "RunGame(): the seed is out of range");
    Session session(options);

    // A window needs a video driver; without one the game plays headless rather than not at all.
    std::unique_ptr<Engine::WindowRunner> window;
    if (!options.headless) {
        Engine::WindowRunnerOptions windowOptions;
        windowOptions.width = options.width;
        windowOptions.height = options.height;
        windowOptions.frames = options.frames;
        windowOptions.screenshotPath = options.screenshotPath;
        windowOptions.showFps = options.showFps;
        windowOptions.texturesDir = (session.resources.Root() / "textures").string();
        windowOptions.iconPath = (session.resources.Root() / kWindowIcon).string();
        // Where the player left the window last time; --size still picks the size.
        if (std::optional<Engine::WindowGeometry> last = WindowMemory::Read(*session.store)) {
            windowOptions.x = last->x;
            windowOptions.y = last->y;
            if (!options.sizeGiven) {
                windowOptions.width = last->width;
                windowOptions.height = last->height;
            }
        }
        window = std::make_unique<Engine::WindowRunner>(windowOptions);
        if (!window->Open()) {
            Engine::Logger::Warning("No window (" + window->Error() + "): running headless");
            window.reset();
        }
    }
    // A window run given a seed runs on virtual time too, a frame 1/60 s however long it takes to
    // draw, so that it repeats itself as a headless run does (the README's pictures come from it).
    session.Begin(window != nullptr, window != nullptr && !options.seedGiven);
    Engine::Runtime& runtime = *session.runtime;
    // Sound goes with the window: a headless run opens no audio device at all.
    if (window && !options.mute)
        runtime.GetAudio().SetDevice(Engine::OpenAudioOutput(kAudioSampleRate, kAudioChannels));

    int code = 0;
    if (window) {
        code = window->Run(runtime);
        // A one-off --size is not the player's window.
        if (!options.sizeGiven) WindowMemory::Write(*session.store, window->Geometry());
    } else {
        std::int64_t frames = options.frames >= 0 ? options.frames : kDefaultHeadlessFrames;
        if (session.bot && options.stages > 0 && options.frames < 0)
            frames = std::int64_t{kBotFramesPerStage} * options.stages;
        for (std::int64_t ran = 0; ran < frames && !Engine::Application::QuitRequested(); ++ran)
            runtime.Step(Engine::Runtime::kHeadlessFrameSeconds);
        if (!options.screenshotPath.empty())
            Engine::Logger::Warning("--screenshot needs a window; none was written");
    }
    return session.End(code);
}

#endif

} // namespace

int RunGame(const LaunchOptions& options) {
    // The terminal shows what needs the player's eye; the run log keeps everything.
    Engine::Logger::SetConsoleLevel(ConsoleLevel(options.verbosity));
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
