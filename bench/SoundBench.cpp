// What sound costs. Two figures:
//   BM_SoundEngineFrame: the engine's audio system alone (every shipped clip loaded, a null output
//     of 16 voices): each frame starts two one-shots, moves a looping source, and every half second
//     the time scale steps through slow motion, a pause and back. Reported: heap allocations a frame
//     once every clip has played once (through operator new), and the time of a frame's sound work.
//   BM_SoundShareOfArena: the densest arena stage played by the bot headless, twice over the same
//     seed: with the sound module and the audio system at work, and with both idle (the module
//     disposed after start-up, the audio system out of the frame); each run plays the stage once to
//     warm up and once measured.
//     The runs are the same frame for frame, so the difference is sound's: heap allocations a frame
//     (most in one frame, and in all), and sound's share of the frame's logic time (the sum of
//     each frame's fastest over the runs), with the audio system's own frame work timed apart.
#include "AllocationCounter.h"
#include "ArenaRun.h"

#include "audio/SoundModule.h"
#include "game/bot/BotRun.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "game/states/GamePlayState.h"
#include "platform/app/EngineLoop.h"
#include "platform/app/Runtime.h"
#include "platform/audio/AudioSystem.h"
#include "platform/base/FrameSystem.h"
#include "platform/scene/Scene.h"
#include "platform/time/Clock.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bench::DensestLevel;
using Bench::HeadlessGame;
using Bench::SteadyClock;

constexpr int kMaxFrames = 60 * 600;
constexpr int kRuns = 7; // of each kind

// This thread's processor time: what other processes do on the machine does not count.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_SoundEngineFrame(benchmark::State& state) {
    Engine::Resources resources(Engine::Resources::FindRoot());
    Engine::Resources::Scope resourcesScope(resources);
    auto source = std::make_unique<Engine::ManualTimeSource>();
    Engine::ManualTimeSource* time = source.get();
    Engine::Clock clock(std::move(source));
    Engine::AudioSystem audio(clock, std::make_unique<Engine::NullAudioDevice>(22050, 16));
    audio.SetListener(Engine::Vector3{});
    std::vector<Engine::ClipId> clips;
    for (std::string_view name : Game::Audio::SoundModule::kClipNames) clips.push_back(audio.Load(name));
    Engine::SoundSettings loop;
    loop.loop = true;
    loop.positional = true;
    const Engine::ClipId rotorClip = *audio.Find("rotor");
    const float scales[] = {1.0f, 0.5f, 0.25f, 0.0f, 1.0f, 0.2f};

    int frame = 0;
    Engine::SoundHandle rotor = audio.Play(rotorClip, loop);
    auto step = [&] {
        if (frame % 30 == 0) clock.SetTimeScale(scales[(frame / 30) % std::size(scales)]);
        Engine::SoundSettings shot;
        shot.positional = (frame & 1) != 0;
        shot.position = {0.0f, 0.0f, static_cast<float>(frame % 40)};
        audio.Play(clips[static_cast<std::size_t>(frame) % clips.size()], shot);
        audio.Play(clips[static_cast<std::size_t>(frame * 7 + 3) % clips.size()], shot);
        if (!audio.IsPlaying(rotor)) rotor = audio.Play(rotorClip, loop);
        audio.SetPosition(rotor, {static_cast<float>(frame % 50), 10.0f, 30.0f});
        time->Advance(1.0 / 60.0);
        clock.BeginFrame();
        audio.EndFrame();
        ++frame;
    };
    // First use of every clip in every buffer before counting.
    for (int i = 0; i < 600; ++i) step();

    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        step();
        allocations += scope.Count();
        ++frames;
    }
    state.counters["new/frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(frames, 1));
}
BENCHMARK(BM_SoundEngineFrame)->Unit(benchmark::kMicrosecond);

struct StageRun {
    std::vector<std::uint64_t> allocations; // a frame
    std::vector<double> seconds;            // a frame's logic, processor time
    double audioSeconds = 0.0;              // of which the audio system's own frame work
    int sounds = 0;                         // sounds started (the null output's count)
};

// Stands in the frame for the runtime's audio system and times its work.
class TimedAudio : public Engine::FrameSystem {
public:
    explicit TimedAudio(Engine::AudioSystem& audio) : _audio(audio) {}
    void EndFrame() override {
        // The steady clock: reading the thread's processor time costs more than the work timed.
        const auto start = SteadyClock::now();
        _audio.EndFrame();
        seconds += std::chrono::duration<double>(SteadyClock::now() - start).count();
    }
    double seconds = 0.0;

private:
    Engine::AudioSystem& _audio;
};

StageRun PlayStage(bool withSound) {
    HeadlessGame game;
    TimedAudio timed(game.runtime->GetAudio());
    game.runtime->Loop().RemoveSystem(game.runtime->GetAudio());
    if (withSound)
        game.runtime->Loop().AddSystem(timed, Engine::Runtime::kAudioOrder);
    else
        game.Root().Get<Game::Audio::SoundModule>()->Dispose();
    game.runtime->Loop().AddEndOfFrame([&game] {
        if (game.bot) game.bot->Update();
    });
    auto* hub = game.Root().Get<Game::GameManager>();
    const int level = DensestLevel(*game.Root().Get<Game::Config::GameConfig>());
    auto enter = [&] {
        game.StartBot();
        hub->Model.LevelIndex = level;
        game.Root().Get<Game::States::GameStateManager>()->SwitchToState<Game::States::GamePlayState>();
    };
    // The stage once unmeasured: the game's listener lists, pools and caches grow to what the stage
    // needs (sound's handlers make some lists one longer, so they grow at other moments), then the
    // same stage again, measured.
    enter();
    for (int frame = 0; frame < kMaxFrames && !game.bot->Done(); ++frame) game.Frame();
    enter();
    Game::Bot::BotRun* bot = game.bot.get();

    StageRun run;
    run.allocations.reserve(kMaxFrames);
    run.seconds.reserve(kMaxFrames);
    for (int frame = 0; frame < kMaxFrames && !bot->Done(); ++frame) {
        const std::uint64_t before = Bench::AllocationCount();
        const double start = ThreadSeconds();
        game.Frame();
        run.seconds.push_back(ThreadSeconds() - start);
        run.allocations.push_back(Bench::AllocationCount() - before);
    }
    run.audioSeconds = timed.seconds;
    run.sounds = static_cast<Engine::NullAudioDevice&>(game.runtime->GetAudio().Device()).PlayCount();
    if (withSound) game.runtime->Loop().RemoveSystem(timed);
    return run;
}

// Each frame's fastest of kRuns: the runs repeat each other frame for frame, and whatever else the
// machine does only ever adds time, so the sum of the per-frame minima is the work itself.
double SumOfFastest(const std::vector<StageRun>& runs) {
    double total = 0.0;
    for (std::size_t f = 0; f < runs.front().seconds.size(); ++f) {
        double fastest = runs.front().seconds[f];
        for (const StageRun& run : runs) fastest = std::min(fastest, run.seconds[f]);
        total += fastest;
    }
    return total;
}

void BM_SoundShareOfArena(benchmark::State& state) {
    for (auto _ : state) {
        // One run of each first: the game's process-wide caches (injection field lists, type
        // tables) fill on a first use, and would count against whichever run came first.
        PlayStage(true);
        PlayStage(false);
        std::vector<StageRun> with, without;
        for (int i = 0; i < kRuns; ++i) {
            // Alternating, so that warming caches favours neither.
            with.push_back(PlayStage(true));
            without.push_back(PlayStage(false));
        }
        bool sameRun = true;
        for (const StageRun& run : with)
            sameRun = sameRun && run.seconds.size() == without.front().seconds.size();
        for (const StageRun& run : without)
            sameRun = sameRun && run.seconds.size() == without.front().seconds.size();
        if (!sameRun) {
            state.SkipWithError("the runs with and without sound took different frames");
            return;
        }
        const std::size_t frames = with.front().seconds.size();
        std::int64_t mostInAFrame = 0, total = 0;
        for (std::size_t i = 1; i < frames; ++i) { // frame 0 enters the stage
            const auto extra = static_cast<std::int64_t>(with.front().allocations[i]) -
                               static_cast<std::int64_t>(without.front().allocations[i]);
            mostInAFrame = std::max(mostInAFrame, extra);
            total += extra;
        }
        const double withSeconds = SumOfFastest(with);
        const double withoutSeconds = SumOfFastest(without);
        double audioSeconds = with.front().audioSeconds;
        for (const StageRun& run : with) audioSeconds = std::min(audioSeconds, run.audioSeconds);
        const double share = (withSeconds - withoutSeconds) / withoutSeconds * 100.0;
        const double audioShare = audioSeconds / withoutSeconds * 100.0;
        state.SetIterationTime(withSeconds);
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["sounds"] = with.front().sounds;
        state.counters["sound_new_max/frame"] = static_cast<double>(mostInAFrame);
        state.counters["sound_new_total"] = static_cast<double>(total);
        state.counters["sound_share_%"] = share;
        state.counters["audio_system_share_%"] = audioShare;
        state.counters["frame_us_with"] = withSeconds / static_cast<double>(frames) * 1e6;
        state.counters["frame_us_without"] = withoutSeconds / static_cast<double>(frames) * 1e6;
        std::printf(
            "sound in the arena: %zu frames, %d sounds started; heap allocations from sound %lld in all, "
            "at most %lld in a frame; share of the logic time %.2f %% (the audio system's frame work "
            "alone %.2f %%), %.1f us a frame with sound, %.1f us without\n",
            frames, with.front().sounds, static_cast<long long>(total), static_cast<long long>(mostInAFrame),
            share, audioShare, withSeconds / static_cast<double>(frames) * 1e6,
            withoutSeconds / static_cast<double>(frames) * 1e6);
    }
}
BENCHMARK(BM_SoundShareOfArena)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
