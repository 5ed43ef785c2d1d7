// The game's sound as it leaves the mixer: whole real-time window runs with the bot, through SDL's
// "disk" audio driver, which writes the mixed stream to a file. The stream position of each moment
// is read from the mixer's own count of mixed frames, so the test can look at the file where the
// moment landed.
#include "audio/SoundModule.h"
#include "core/injection/Context.h"
#include "core/lifetime/DeferredDelete.h"
#include "core/listeners/Action.h"
#include "game/GameComponents.h"
#include "game/GameStartBehaviour.h"
#include "game/app/LaunchOptions.h"
#include "game/bot/BotRun.h"
#include "game/manager/GameManager.h"
#include "platform/app/EngineLoop.h"
#include "platform/app/Runtime.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/sdl/MixerAudioDevice.h"
#include "platform/gl/WindowRunner.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/JsonLineSpool.h"
#include "platform/services/VTManager.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Resources.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Clock.h"
#include "platform/ui/Button.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr int kRate = 22050;
// Integer division: 22050 / 60 gives 367 samples, half a sample short of a true frame.
constexpr int kFrameSamples = kRate / 60;                      // one game frame of the stream
constexpr int kChunk = Engine::MixerAudioDevice::kChunkFrames; // one mixing pass
// Used twice: Continue is clicked this many frames after the pause click, and the run stops as
// many frames after that.
constexpr int kPauseFrames = 45;

// What Play brings out of a run once its engine is gone. The tests use the positions directly as
// indexes into stream, so one mixed frame has to be one 16-bit value, that is, mono sound.
struct RunResult {
    std::vector<std::int16_t> stream;
    std::vector<std::int16_t> shotClip; // the shot's buffer at time scale 1
    std::vector<std::uint64_t> shots;   // stream position at each sniper shot the hub raised
    std::uint64_t pauseStart = 0;       // stream position once the pause had taken effect
    std::uint64_t pauseEnd = 0;         // stream position as time started again
    bool paused = false;
};

// Hears the hub's shots and holds the pause.
struct Listener {
    // Not owned: the runtime's audio system holds the device, so this pointer is good only until
    // the runtime is reset.
    Engine::AudioDevice* device = nullptr;
    Game::GameManager* hub = nullptr;
    std::vector<std::uint64_t> shots;
    // Notes the stream position at the moment the event is raised, before the shot can be heard.
    // Other weapon types are ignored.
    void OnAddNewBullet(Game::WeaponType type, Game::UnitController*) {
        if (type == Game::WeaponType::Sniper) shots.push_back(device->FramesMixed());
    }
    // The action is bound to this object's address, so a Listener must stay where it is between
    // Attach and Detach.
    void Attach(Game::GameManager* h) {
        hub = h;
        hub->ADD_NEW_BULLET.Add(
            Game::Core::Action<Game::WeaponType, Game::UnitController*>::Of<&Listener::OnAddNewBullet>(this));
    }
    // Does nothing when no hub was attached, as in a run that ended before the game manager
    // existed. Clearing hub makes a second call harmless.
    void Detach() {
        if (hub)
            hub->ADD_NEW_BULLET.Remove(
                Game::Core::Action<Game::WeaponType, Game::UnitController*>::Of<&Listener::OnAddNewBullet>(
                    this));
        hub = nullptr;
    }
};

// Derives from the plain gtest class, since Play and RunGame each set up an engine of their own.
// SetUp leaves the audio driver open: each test picks its own before a device is opened.
class SoundStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        setenv("MESA_GL_VERSION_OVERRIDE", "3.3", 1);
        setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 1);
    }
    // The environment outlives a test within the process, so the audio settings are put back to
    // keep a later test from writing to this one's stream file.
    void TearDown() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_DISKAUDIOFILE");
    }

    // The bot plays the shipped game in a window for up to `frames` frames; with `pause` the pause
    // screen comes up a little after the first shot (its button clicked as a tap clicks it, without
    // the tap's own sound) and Continue is clicked a while later.
    RunResult Play(bool muted, bool pause, int frames) {
        // The engine lives in the inner block, and the stream file is read only after that block
        // ends. A failed start returns an empty result; the callers then stop at their check that
        // a shot was heard. ADD_FAILURE is used because gtest's ASSERT macros cannot return from a
        // function that has a value to return.
        RunResult result;
        const auto dir = TestSupport::FreshFolder(muted ? "sound-muted" : "sound");
        const auto file = dir / "stream.raw";
        // Both variables must be set before MixerAudioDevice::Open, because SDL reads them when it
        // opens the driver.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        {
            Engine::DataDirectory data(dir / "data");
            Engine::DataDirectory::Scope dataScope(data);
            data.EnsureExists();
            auto store = Engine::SettingsStore::OpenIn(data);
            Engine::SettingsStore::Scope storeScope(*store);
            // Stored before the scene loads, so the game finds the setting already there when it
            // starts.
            if (muted) store->SetString(Game::Audio::SoundModule::kMutedKey, "1");
            Engine::VTManager publisher(data.Path() / Engine::JsonLineSpool::kAnalyticsFolder);
            Engine::VTManager::Scope publisherScope(publisher);
            Engine::Random random;
            Engine::Random::Scope randomScope(random);
            Engine::Resources resources(Engine::Resources::FindRoot());
            Engine::Resources::Scope resourcesScope(resources);
            Game::Core::DeferredDelete deferred;
            Game::Core::DeferredDelete::Scope deferredScope(deferred);

            Engine::WindowRunnerOptions options;
            options.hidden = true;
            options.width = 270;
            options.height = 480;
            options.frames = frames;
            options.texturesDir = (resources.Root() / "textures").string();
            Engine::WindowRunner window(options);
            if (!window.Open()) {
                ADD_FAILURE() << "no window: " << window.Error();
                return result;
            }
            auto runtime = Engine::Runtime::CreateRealTime();
            runtime->Loop().AddEndOfFrame([&deferred] { deferred.Flush(); });
            std::string error;
            auto device = Engine::MixerAudioDevice::Open(kRate, 16, &error);
            if (!device) {
                ADD_FAILURE() << "the disk driver did not open: " << error;
                return result;
            }
            Listener listener;
            // Taken before the move on the next line, which leaves the local device pointer null.
            listener.device = device.get();
            runtime->GetAudio().SetDevice(std::move(device));

            Game::RegisterAllComponents();
            Engine::SceneLoader loader(runtime->GetScene(), resources.Root().string());
            loader.LoadScene("Main");
            auto* start = runtime->GetScene().Find("Game")->GetComponent<Game::GameStartBehaviour>();
            Game::Bot::BotSettings settings;
            settings.skill = 1.0f;
            settings.seed = 1;
            auto bot =
                std::make_unique<Game::Bot::BotRun>(runtime->GetScene(), runtime->GetInput(), settings, 0);

            int frame = 0, pauseAt = -1;
            auto click = [&](const char* path) {
                runtime->GetScene().Find(path)->GetComponent<Engine::Button>()->Click();
            };
            // Runs at the end of each frame and captures this block's locals by reference, so the
            // runtime has to go before they do. With the first shot seen at frame 100, Pause is
            // clicked at 120, the pause is measured from 121 to 165, Continue is clicked at 165
            // and the window stops at 210.
            runtime->Loop().AddEndOfFrame([&] {
                ++frame;
                bot->Update();
                // The game manager appears only once the start behaviour has built its context, so
                // this asks again each frame until it can attach.
                if (!listener.hub && start->Context() && start->Context()->Has<Game::GameManager>())
                    listener.Attach(start->Context()->Get<Game::GameManager>());
                // Without a pause nothing below runs, and the window plays on to its frame limit.
                if (!pause || listener.shots.empty()) return;
                Engine::Clock& clock = runtime->GetClock();
                // A negative pauseAt means the pause is not yet scheduled; the first frame that
                // sees a shot sets it once.
                if (pauseAt < 0) {
                    pauseAt = frame + 20;
                } else if (frame == pauseAt) {
                    click("Hud/Game/Pause");
                } else if (frame == pauseAt + 1) {
                    // Read one frame after the click, when the pause has had a frame to take
                    // effect. Both signs are required: time scale zero and the start behaviour
                    // disabled.
                    result.pauseStart = listener.device->FramesMixed();
                    result.paused = clock.TimeScale() == 0.0f && !start->Enabled();
                } else if (frame == pauseAt + kPauseFrames) {
                    // Read before Continue is clicked, so the measured span ends while time still
                    // stands still. The flag stays true only if the clock is stopped here as well.
                    result.pauseEnd = listener.device->FramesMixed();
                    result.paused = result.paused && clock.TimeScale() == 0.0f;
                    click("Hud/Pause/Continue");
                } else if (frame == pauseAt + 2 * kPauseFrames) {
                    window.RequestStop();
                }
            });
            window.Run(*runtime);

            const Engine::AudioSystem& audio = runtime->GetAudio();
            // Clip and shots are taken while the runtime still exists, since it owns the audio
            // system.
            result.shotClip = audio.Clip(*audio.Find("sniper_shot")).Variant(0);
            result.shots = listener.shots;
            // Teardown order matters: the listener leaves the hub and the bot goes while the
            // runtime they work on is still alive. Deferred deletes are flushed before the runtime
            // goes, and again after it for whatever its destruction queued.
            listener.Detach();
            bot.reset();
            deferred.Flush();
            runtime.reset(); // closes the mixer: the driver writes the last of the stream
            deferred.Flush();
        }
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // Two bytes make one sample; an odd last byte is dropped by the division. The copy takes
        // the samples in the machine's own byte order.
        result.stream.resize(bytes.size() / 2);
        std::memcpy(result.stream.data(), bytes.data(), result.stream.size() * 2);
        return result;
    }
};

// Where in the stream, near `around`, the clip's opening sounds most like itself, and how alike.
struct Match {
    // Stays -1 when no position has a likeness above zero.
    long long at = -1;
    double likeness = 0.0;
};
Match FindClip(const std::vector<std::int16_t>& stream, const std::vector<std::int16_t>& clip, long long from,
               long long to) {
    const std::size_t n = std::min<std::size_t>(clip.size(), 2048);
    double clipEnergy = 0.0;
    for (std::size_t i = 0; i < n; ++i) clipEnergy += double(clip[i]) * clip[i];
    Match best;
    // Negative starts are raised to 0, and a window that would run past the end of the stream is
    // not tried.
    for (long long at = std::max(0LL, from);
         at <= to && at + static_cast<long long>(n) <= static_cast<long long>(stream.size()); ++at) {
        double dot = 0.0, energy = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const double s = stream[static_cast<std::size_t>(at) + i];
            dot += s * clip[i];
            energy += s * s;
        }
        // A window of pure silence has no energy and scores 0 instead of dividing by zero.
        const double likeness = energy > 0.0 ? dot / std::sqrt(energy * clipEnergy) : 0.0;
        // The strict comparison keeps the earliest of equally good positions.
        if (likeness > best.likeness) best = {at, likeness};
    }
    return best;
}

// Demands exact zeros. The end is cut to the stream's length and an empty range counts as silent,
// so callers check first that the stream is long enough.
bool Silent(const std::vector<std::int16_t>& stream, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < std::min(to, stream.size()); ++i)
        if (stream[i] != 0) return false;
    return true;
}

TEST_F(SoundStreamTest, TheShotSoundsWithinAFrameOfItAndAPauseIsSilent) {
    const RunResult run = Play(false, true, 600);
    ASSERT_FALSE(run.shots.empty()) << "the bot shot";
    ASSERT_TRUE(run.paused) << "the pause screen stopped the clock until Continue";
    // Half a second must follow the pause, or the checks below would look at a range cut short.
    ASSERT_GT(run.stream.size(), run.pauseEnd + kRate / 2);

    // The search reaches 734 samples back, so a match ahead of the shot is found and reported as
    // too early, and past the two-frame limit, so a late one is reported as late.
    const auto shot = static_cast<long long>(run.shots.front());
    const Match match =
        FindClip(run.stream, run.shotClip, shot - 2 * kFrameSamples, shot + 2 * kFrameSamples + kChunk);
    EXPECT_GT(match.likeness, 0.8) << "the shot's samples are in the stream";
    EXPECT_GE(match.at, shot) << "not before the shot";
    EXPECT_LE(match.at - shot, 2 * kFrameSamples) << "within two frames of the shot";

    // The pass mixing as the pause began may still carry sound; from the next one on, silence.
    EXPECT_TRUE(Silent(run.stream, run.pauseStart + kChunk, run.pauseEnd)) << "silence while paused";
    // A quarter of a second is 5512 samples; 44 frames at 60 a second come to about 16170.
    EXPECT_GT(run.pauseEnd - run.pauseStart, static_cast<std::uint64_t>(kRate / 4))
        << "a pause long enough to hear";
    EXPECT_FALSE(Silent(run.stream, run.pauseEnd, run.pauseEnd + kRate / 2))
        << "the loops play on after the pause";
}

TEST_F(SoundStreamTest, WithTheMuteSettingTheStreamIsSilent) {
    const RunResult run = Play(true, false, 420);
    // Silence proves something only if there was a sound to mute, hence a shot and more than two
    // seconds of stream are required first.
    ASSERT_FALSE(run.shots.empty()) << "the bot shot";
    ASSERT_GT(run.stream.size(), static_cast<std::size_t>(kRate * 2)) << "the mixer ran";
    EXPECT_TRUE(Silent(run.stream, 0, run.stream.size()));
}

TEST_F(SoundStreamTest, AMachineWithoutSoundStillPlays) {
    // SDL knows no driver of this name, so opening audio fails as it would on a machine without
    // sound.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const auto dir = TestSupport::FreshFolder("no-sound");
    Game::LaunchOptions options;
    options.frames = 90;
    options.autoplay = true;
    options.width = 270;
    options.height = 480;
    options.dataDir = dir.string();
    EXPECT_EQ(Game::RunGame(options), 0);
    // The log file is closed before it is read back, so that its last lines are on disk.
    Engine::Logger::CloseFile();
    std::ifstream log(dir / "fogshot.log");
    int warnings = 0;
    bool window = false;
    for (std::string line; std::getline(log, line);) {
        if (line.find("No audio device") != std::string::npos) ++warnings;
        if (line.find("Fogshot window run") != std::string::npos) window = true;
    }
    EXPECT_TRUE(window) << "the run had its window";
    // Exactly one: a missing warning fails, and so does one repeated for each sound.
    EXPECT_EQ(warnings, 1) << "one line says there is no sound";
}

TEST_F(SoundStreamTest, TheMuteFlagKeepsTheRunSilentAndTheSettingAsItWas) {
    const auto dir = TestSupport::FreshFolder("mute-flag");
    // The disk driver creates this file when a device opens, so its absence afterwards shows that
    // none was opened.
    const auto stream = dir / "stream.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", stream.c_str(), 1);
    Game::LaunchOptions options;
    options.frames = 30;
    options.mute = true;
    options.width = 270;
    options.height = 480;
    options.dataDir = (dir / "data").string();
    EXPECT_EQ(Game::RunGame(options), 0);
    Engine::Logger::CloseFile();
    EXPECT_FALSE(std::filesystem::exists(stream)) << "no audio device was opened";
    Engine::DataDirectory data(dir / "data");
    // The folder was fresh, so a key found here could only have been saved by the run: the flag
    // must not turn into a stored setting.
    EXPECT_FALSE(Engine::SettingsStore::OpenIn(data)->HasKey(Game::Audio::SoundModule::kMutedKey));
}

} // namespace
