// The tuning tables through GameConfig::Parse, as start-up reads them. An input is the text of
// Config/Parameter, a NUL byte, then the text of Config/Level (no NUL: all of it is the parameter
// text and the level table is empty). A table refused with a TableError is fine; a table that is
// taken must give levels the arena can play: no negative count or spawn delay, no time or speed
// that is not a finite number.
#include "FuzzSupport.h"

#include "game/config/GameConfig.h"
#include "game/config/TableError.h"

#include <cmath>
#include <string>

namespace {

using Game::Config::GameConfig;
using Game::Config::GameParam;

void CheckWave(const Game::Modules::Wave& wave, int level) {
    const int counts[] = {wave.CountOnWave, wave.CountArmorInWave, wave.CountCoverBillBoards,
                          wave.CountCoverCardBoxes, wave.CountCoverBarrels};
    for (int count : counts)
        if (count < 0)
            FuzzSupport::Finding("level " + std::to_string(level + 1) + " wave " +
                                 std::to_string(wave.NumberWave) + " was taken with a negative count " +
                                 std::to_string(count));
    if (!std::isfinite(wave.SpawnDelay) || wave.SpawnDelay < 0.0f)
        FuzzSupport::Finding("level " + std::to_string(level + 1) + " wave " +
                             std::to_string(wave.NumberWave) + " was taken with a spawn delay of " +
                             std::to_string(wave.SpawnDelay));
    if (!std::isfinite(wave.Speed))
        FuzzSupport::Finding("level " + std::to_string(level + 1) + " wave " +
                             std::to_string(wave.NumberWave) + " was taken with a speed of " +
                             std::to_string(wave.Speed));
}

// What the game reads once the tables are in: every parameter in its kind, every level.
void ReadEverything(const GameConfig& config) {
    for (int i = 0; i < Game::Config::kGameParamCount; ++i) {
        const auto param = static_cast<GameParam>(i);
        if (!config.HasParameter(param)) continue;
        FuzzSupport::Expect<Game::Config::TableError>("GameConfig::GetValue", [&] {
            (void)config.GetStringValue(param);
            if (param == GameParam::BazookaExplosionForce)
                (void)config.GetV3Value(param);
            else if (param != GameParam::PlayerMenSet && param != GameParam::PlayerWomenSet)
                (void)config.GetValue(param);
        });
    }
    for (int level = 0; level < config.GetMaxLevelsCount(); ++level) {
        const Game::Config::Level row = config.GetLevel(level);
        CheckWave(row.Wave1, level);
        CheckWave(row.Wave2, level);
        CheckWave(row.Wave3, level);
        if (!std::isfinite(row.LandingSpeed))
            FuzzSupport::Finding("level " + std::to_string(level + 1) +
                                 " was taken with a landing speed of " + std::to_string(row.LandingSpeed));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzSupport::Input([&] {
        const std::string_view input = FuzzSupport::Text(data, size);
        const std::size_t nul = input.find('\0');
        const std::string_view parameters = input.substr(0, nul);
        const std::string_view levels =
            nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1);
        FuzzSupport::Expect<Game::Config::TableError>("GameConfig::Parse", [&] {
            const GameConfig config = GameConfig::Parse(parameters, levels, "Parameter.json", "Level.json");
            ReadEverything(config);
        });
    });
}
