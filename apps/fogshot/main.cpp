// fogshot: the command line picks a runner and hands over to the game. A flag the program cannot
// use stops it before anything starts, with one line that names the flag and exit code 2. Numbers
// are read strictly (decimal, the whole text, no NaN or infinity) and checked against the ranges
// in LaunchOptions, so nothing downstream sees a value it would overflow on.
#include "game/app/LaunchOptions.h"
#include "game/app/Version.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

// One code for every bad flag, whatever number CLI11 gives the error; --help and --version still
// return 0.
constexpr int kBadArguments = 2;
// Kept in 64 bits so the range is checked before narrowing: 2147483648 is read whole and refused
// instead of changing value in the cast to int.
constexpr std::int64_t kMaxInt = std::numeric_limits<int>::max();

// std::from_chars skips no leading space, takes no plus sign and stops at the first character that
// is not a digit. "12x" therefore stops short of the end and gives nothing, as do empty text and a
// number too large for 64 bits. A minus sign is read, so the caller's range has to refuse
// negatives.
std::optional<std::int64_t> ReadWhole(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// Both ends are allowed values. The error thrown derives from CLI::ParseError, so a call has to
// sit inside main's try block to end as a one-line message.
std::int64_t WholeFlag(const std::string& flag, const std::string& text, std::int64_t min, std::int64_t max) {
    std::optional<std::int64_t> value = ReadWhole(text);
    if (!value || *value < min || *value > max)
        throw CLI::ValidationError(flag, "expected a whole number from " + std::to_string(min) + " to " +
                                             std::to_string(max) + ", got '" + text + "'");
    return *value;
}

// std::from_chars also reads "nan" and "inf" as numbers, so the range test is what refuses them.
// The check is made on the double, before it is narrowed to the float the options hold.
float FractionFlag(const std::string& flag, const std::string& text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // NaN compares false with both ends, so the range is tested the way NaN fails.
    if (text.empty() || error != std::errc() || stop != end || !(value >= 0.0 && value <= 1.0))
        throw CLI::ValidationError(flag, "expected a number from 0 to 1, got '" + text + "'");
    return static_cast<float>(value);
}

// Splits at the first x: "540x960" gives "540" and "960". In "540x960x2" the second half is
// "960x2", which ReadWhole refuses, and without an x both sides stay empty. Width and height are
// written only once both sides pass, so a refused size leaves them as they were.
void SizeFlag(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find_first_of("xX");
    std::optional<std::int64_t> w, h;
    if (x != std::string::npos) {
        w = ReadWhole(std::string_view(text).substr(0, x));
        h = ReadWhole(std::string_view(text).substr(x + 1));
    }
    // The empty case is tested first, so a side that could not be read is never dereferenced.
    auto fits = [](std::optional<std::int64_t> side) {
        return side && *side >= Game::LaunchOptions::kMinWindowSide &&
               *side <= Game::LaunchOptions::kMaxWindowSide;
    };
    if (!fits(w) || !fits(h))
        throw CLI::ValidationError(
            "--size", "expected WxH, e.g. 540x960, each from " +
                          std::to_string(Game::LaunchOptions::kMinWindowSide) + " to " +
                          std::to_string(Game::LaunchOptions::kMaxWindowSide) + ", got '" + text + "'");
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
}

} // namespace

// Flags are declared first, then parsed, then range-checked and merged into the options; RunGame
// is reached only when all of that has passed.
int main(int argc, char** argv) {
    Game::LaunchOptions options;
    CLI::App app{"Fogshot: tap the enemies before they reach the helicopter."};
    // ValidationError puts the flag in front of its text, so a bad count prints as "fogshot:
    // --frames: expected a whole number from 0 to 2147483647, got 'x'".
    app.failure_message(
        [](const CLI::App*, const CLI::Error& e) { return std::string("fogshot: ") + e.what() + "\n"; });
    const char* kPlay = "Play";
    const char* kBot = "Headless and bot";
    const char* kData = "Data";
    const char* kDisplay = "Display";
    const char* kDiagnostics = "Diagnostics";
    // These flags are bound to text, not numbers, so CLI11 does no conversion of its own and the
    // strict readers above see exactly what was typed.
    std::string frames, seed, size, botSkill, stages;

    // The returned option is kept because its count tells a flag that was given from one that was
    // left out, which the value alone cannot.
    auto* seedOption = app.add_option("--seed", seed,
                                      "Wall-clock millisecond the game seeds itself with (0 to " +
                                          std::to_string(Game::LaunchOptions::kMaxSeed) + ")")
                           ->type_name("S")
                           ->group(kPlay);
    app.add_flag("--autoplay", options.autoplay, "Let the bot play, through the input a finger uses")
        ->group(kPlay);
    app.add_flag("--mute", options.mute, "No sound this run (the saved sound setting is left as it is)")
        ->group(kPlay);

    app.add_flag("--headless", options.headless, "Run without a window, on virtual time")->group(kBot);
    auto* framesOption =
        app.add_option("--frames", frames, "Run this many frames (0 to 2147483647), then exit")
            ->type_name("N")
            ->group(kBot);
    auto* stagesOption =
        app.add_option("--stages", stages,
                       "With the bot: play this many stages (1 to 2147483647), a line each, then exit")
            ->type_name("N")
            ->group(kBot);
    auto* botSkillOption =
        app.add_option("--bot-skill", botSkill, "How well the bot plays, 0 (never shoots) to 1 (default 0.7)")
            ->type_name("X")
            ->group(kBot);

    app.add_option("--data-dir", options.dataDir,
                   "Folder for saved progress, analytics spools and the run log")
        ->type_name("DIR")
        ->group(kData);
    // The folder check runs inside app.parse, so a missing folder ends in the same catch as a bad
    // number. Its description is blanked so that the help shows only DIR.
    app.add_option("--assets", options.assetsDir, "Assets folder to use instead of the shipped one")
        ->check(CLI::Validator(CLI::ExistingDirectory).description(""))
        ->type_name("DIR")
        ->group(kData);

    auto* sizeOption =
        app.add_option("--size", size, "Window size (default 540x960, or the size it had last time)")
            ->type_name("WxH")
            ->group(kDisplay);
    app.add_option("--screenshot", options.screenshotPath, "Write a PNG of the last frame (with --frames)")
        ->type_name("FILE")
        ->group(kDisplay);
    app.add_flag("--show-fps", options.showFps,
                 "Show frames per second, frame times, draw calls and triangles")
        ->group(kDisplay);

    // Held apart from the options so that giving both can be detected before they are folded into
    // one verbosity.
    bool verbose = false, quiet = false;
    app.add_flag("--verbose", verbose, "Show the whole run log on the terminal, information too")
        ->group(kDiagnostics);
    app.add_flag("--quiet", quiet, "Show only errors on the terminal (the run log keeps everything)")
        ->group(kDiagnostics);
    app.set_version_flag("--version", "fogshot " + Game::VersionText(), "Print the version and exit")
        ->group(kDiagnostics);
    app.set_help_flag("-h,--help", "Print this help and exit")->group(kDiagnostics);
    app.footer(
        "Examples:\n"
        "  fogshot                                    play in a window\n"
        "  fogshot --headless --autoplay --stages 3   the bot plays three stages, one line each\n"
        "  SDL_VIDEODRIVER=offscreen fogshot --autoplay --seed 7 --frames 172 --screenshot shot.png\n"
        "                                             the bot's first shot as a picture, no display needed");
    // The readers share the try with the parser because they throw the same family of errors. The
    // first failure ends the checks, so with both --frames and --seed out of range only --frames
    // is named.
    try {
        app.parse(argc, argv);
        // A flag left out skips its reader and keeps the default in LaunchOptions; "--frames 0"
        // counts as given.
        if (framesOption->count() > 0)
            options.frames = static_cast<int>(WholeFlag("--frames", frames, 0, kMaxInt));
        if (seedOption->count() > 0)
            options.seed = WholeFlag("--seed", seed, 0, Game::LaunchOptions::kMaxSeed);
        if (botSkillOption->count() > 0) options.botSkill = FractionFlag("--bot-skill", botSkill);
        if (stagesOption->count() > 0)
            options.stages = static_cast<int>(WholeFlag("--stages", stages, 1, kMaxInt));
        if (sizeOption->count() > 0) SizeFlag(size, options.width, options.height);
        // Tested after parsing, so the order of the two flags on the command line makes no
        // difference.
        if (verbose && quiet) throw CLI::ValidationError("--quiet", "cannot be given with --verbose");
    } catch (const CLI::ParseError& e) {
        // CLI11 reports help and version as exceptions too. exit() prints the text that belongs to
        // each and returns 0 for those two, and a different nonzero number for each kind of error.
        int code = app.exit(e);
        return code == 0 ? 0 : kBadArguments;
    }
    // Taken from the count, since 0 is itself a valid seed.
    options.seedGiven = seedOption->count() > 0;
    options.sizeGiven = sizeOption->count() > 0;
    options.verbosity = verbose ? Game::Verbosity::Verbose
                        : quiet ? Game::Verbosity::Quiet
                                : Game::Verbosity::Normal;
    // "--stages 3" on its own therefore brings in the bot, with no need for --autoplay.
    if (options.stages > 0) options.autoplay = true;
    return Game::RunGame(options);
}
