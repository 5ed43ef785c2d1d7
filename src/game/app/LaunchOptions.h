#pragma once
// What the command line asked for.
#include <cstdint>
#include <string>

namespace Game {

struct LaunchOptions {
    bool headless = false;
    int frames = -1;       // -1: until the game ends or the window closes
    std::int64_t seed = 0; // the wall clock's start in a headless run: its millisecond seeds the game
    bool seedGiven = false;
    std::string dataDir;   // empty: the user's data directory
    std::string assetsDir; // empty: the shipped assets
    int width = 540;
    int height = 960;
    std::string screenshotPath; // PNG of the last frame (window runs)
    bool showFps = false;
    bool autoplay = false; // the bot plays
    float botSkill = 0.7f; // 0 to 1
    int stages = 0;        // with the bot: play this many stages, one line each on stdout, then exit
    bool mute = false;     // no sound this run (no audio device is opened); the saved setting stays
};

// Runs the game; returns the process exit code (0 done, 1 a run that stopped short of its stages
// or failed, 3 bad data).
int RunGame(const LaunchOptions& options);

} // namespace Game
