// fogshot: the command line picks a runner and hands over to the game.
#include "game/app/LaunchOptions.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

namespace {

bool ParseSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) return false;
    if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
    width = w;
    height = h;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Game::LaunchOptions options;
    CLI::App app{"Fogshot: tap the enemies before they reach the helicopter."};
    app.set_version_flag("--version", "fogshot 0.1");
    app.add_flag("--headless", options.headless, "Run without a window, on virtual time");
    app.add_option("--frames", options.frames, "Run this many frames, then exit")
        ->check(CLI::NonNegativeNumber);
    auto* seed = app.add_option("--seed", options.seed, "Wall-clock millisecond to seed a headless run with");
    app.add_option("--data-dir", options.dataDir,
                   "Folder for saved progress, analytics spools and the run log");
    app.add_option("--assets", options.assetsDir, "Assets folder to use instead of the shipped one")
        ->check(CLI::ExistingDirectory);
    app.add_option("--screenshot", options.screenshotPath, "Write a PNG of the last frame (with --frames)");
    app.add_flag("--show-fps", options.showFps,
                 "Show frames per second, frame times, draw calls and triangles");
    app.add_flag("--autoplay", options.autoplay, "Let the bot play, through the input a finger uses");
    app.add_option("--bot-skill", options.botSkill, "How well the bot plays, from 0 to 1 (default 0.7)")
        ->check(CLI::Range(0.0f, 1.0f));
    app.add_option("--stages", options.stages,
                   "With the bot: play this many stages, print a line each, then exit")
        ->check(CLI::PositiveNumber);
    app.add_flag("--mute", options.mute, "No sound this run (the saved sound setting is left as it is)");
    std::string size;
    app.add_option("--size", size, "Window size, WxH (default 540x960)");
    try {
        app.parse(argc, argv);
        if (!size.empty() && !ParseSize(size, options.width, options.height))
            throw CLI::ValidationError("--size", "expected WxH, e.g. 540x960, each from 64 to 8192");
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    options.seedGiven = seed->count() > 0;
    if (options.stages > 0) options.autoplay = true;
    return Game::RunGame(options);
}
