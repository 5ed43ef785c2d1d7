#pragma once
// What the command line asked for. The ranges below are what the program accepts; the command line
// refuses anything outside them (exit 2), so the game never sees a value it cannot use.
#include <cstdint>
#include <limits>
#include <string>

namespace Game {

// How much of the run log reaches the terminal; the log file in the data folder always gets all.
enum class Verbosity {
    Quiet,   // errors
    Normal,  // warnings and errors
    Verbose, // everything, information too
};

struct LaunchOptions {
    // The bot's generator takes 32 bits of the seed, and the headless wall clock starts at its
    // base plus the seed, which stays far from the end of the clock's range.
    static constexpr std::int64_t kMaxSeed = std::numeric_limits<std::uint32_t>::max();
    static constexpr int kMinWindowSide = 64;
    static constexpr int kMaxWindowSide = 8192;

    bool headless = false;
    int frames = -1;       // -1: until the game ends or the window closes; else 0 and up
    std::int64_t seed = 0; // 0 to kMaxSeed: the wall clock's start in a headless run, whose
                           // millisecond seeds the game
    bool seedGiven = false;
    std::string dataDir;   // empty: the user's data directory
    std::string assetsDir; // empty: the shipped assets
    int width = 540;       // kMinWindowSide to kMaxWindowSide, as is the height
    int height = 960;
    bool sizeGiven = false;     // --size: the window takes this size, not the one it had last time
    std::string screenshotPath; // PNG of the last frame (window runs)
    bool showFps = false;
    bool autoplay = false; // the bot plays
    float botSkill = 0.7f; // 0 to 1
    int stages = 0;        // with the bot: play this many stages, one line each on stdout, then exit
    Verbosity verbosity = Verbosity::Normal;
    bool mute = false; // no sound this run (no audio device is opened); the saved setting stays
};

// Runs the game; returns the process exit code (0 done, 1 a run that stopped short of its stages
// or failed, 3 bad data).
int RunGame(const LaunchOptions& options);

} // namespace Game
