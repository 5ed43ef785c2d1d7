#pragma once
// All tuning of the game: the named parameters of "Config/Parameter" and the level rows of
// "Config/Level", read once at start-up and installed into the root context. Nothing changes it
// afterwards except that a vector parameter keeps its parsed form after its first read.
//
// Load() refuses bad tables with a TableError naming the resource and the row and cell (or the
// parameter): a missing resource, malformed JSON, a name with no value below it, a level row of
// fewer than 26 cells, a cell that is not a number of its kind. Values the game divides by or
// counts with are checked too: every count and time has a sane range (assets/config/README.md; a
// wave count of 0 to 100, MaxLevelProgressCount of 1 to 1000, ...), divisors are positive, and the
// kinds of the parameters that are present are checked (numbers, the explosion force vector, the
// skin lists), so a bad table stops the start instead of hanging or overflowing in play.
// Parameters that are simply absent are logged as a warning and fail when read, naming the file
// and the parameter.
#include "game/config/GameParam.h"
#include "game/config/Level.h"
#include "platform/math/Vector3.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Game::Config {

class GameConfig {
public:
    static constexpr std::string_view kParameterResource = "Config/Parameter";
    static constexpr std::string_view kLevelResource = "Config/Level";
    static constexpr int kLevelRowCells = 26;

    // An empty configuration: no parameters, no levels.
    GameConfig() = default;
    // Virtual: the configuration is installed into the injection context, which keys by dynamic type.
    virtual ~GameConfig() = default;
    GameConfig(const GameConfig&) = default;
    GameConfig& operator=(const GameConfig&) = default;
    GameConfig(GameConfig&&) = default;
    GameConfig& operator=(GameConfig&&) = default;

    // Both tables from the current Engine::Resources.
    static GameConfig Load();
    // Both tables from their texts; `parameterFile` and `levelFile` only name them in errors.
    static GameConfig Parse(std::string_view parameterText, std::string_view levelText,
                            std::string_view parameterFile = {}, std::string_view levelFile = {});

    float GetValue(GameParam param) const;
    // The parameter as a whole number, its fraction dropped. Throws ParameterFormatError past the int
    // range; the load-time ranges keep the whole-number parameters (MaxLevelProgressCount,
    // MaxEscaped, CountFireShoot, ...) well inside it. Use it, never a cast of GetValue.
    int GetIntValue(GameParam param) const;
    Engine::Vector3 GetV3Value(GameParam param) const;
    std::string GetStringValue(GameParam param) const;
    // The vector text "(1, 2, 3)" or the JSON object {"x":1,"y":2,"z":3} (keys by order, not name).
    static bool TryParseVector3(std::string_view value, Engine::Vector3& vector);

    // The level of `index`; past the end, the last level. Throws std::out_of_range with no levels.
    Level GetLevel(int index) const;
    int GetMaxLevelsCount() const { return static_cast<int>(_levels.size()); }

    bool HasParameter(GameParam param) const;

private:
    using RawValue = std::variant<std::string, Engine::Vector3>;
    const RawValue& Raw(GameParam param) const;
    // "Config/Parameter (its file)", as errors name it.
    std::string ParameterSource() const;

    // Indexed by GameParam; the vector form replaces the text on the first GetV3Value.
    mutable std::array<std::optional<RawValue>, kGameParamCount> _paramsMap;
    std::vector<Level> _levels;
    std::string _parameterFile; // where the parameters came from, for errors
};

} // namespace Game::Config
