/*
 * Turns two JSON spreadsheet tables, one of named parameters and one of level rows, into a checked
 * GameConfig. Load fetches both texts and hands them to Parse, which stores each parameter as raw
 * text, checks it by kind and range, then reads the levels; a failed check throws. The getters
 * convert the stored text when asked, and GetV3Value writes its result back into the shared
 * parameter map, which changes what the other getters find there. Apart from
 * MaxLevelProgressCount, a missing parameter is only warned about and throws when it is read.
 */
#include "game/config/GameConfig.h"

#include "core/utilities/MathUtil.h"
#include "game/config/NumberReader.h"
#include "game/config/SkinSet.h"
#include "game/config/TableError.h"
#include "platform/base/Assert.h"
#include "platform/log/Log.h"
#include "platform/storage/Resources.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace Game::Config {
namespace {

using Json = nlohmann::json;

// A table being read: its resource name and, when known, its file, for the messages.
struct Source {
    std::string_view resource;
    std::string_view file;

    std::string Where() const {
        return file.empty() ? std::string(resource) : fmt::format("{} ({})", resource, file);
    }
    // Checks rely on this never returning: the code after them dereferences optionals and indexes
    // cells that exist only if the check passed.
    [[noreturn]] void Fail(const std::string& what) const { throw TableError(Where() + ": " + what); }
};

// Spreadsheet notation: column 0 is A, 26 is AA; rows count from 1.
std::string CellName(size_t row, size_t column) {
    std::string letters;
    // Letters have no zero digit, so each round works on c - 1. Column 27 starts as 28: 27 % 26
    // gives B, then c becomes 1 and puts A in front, hence AB.
    for (size_t c = column + 1; c > 0; c = (c - 1) / 26)
        letters.insert(letters.begin(), char('A' + (c - 1) % 26));
    return fmt::format("{}{}", letters, row + 1);
}

// The "values" rows of a value-range object.
const Json& ReadRows(const Source& source, std::string_view text, Json& parsed) {
    try {
        parsed = Json::parse(text);
    } catch (const Json::exception& e) {
        // Syntax errors, and numbers past a double ("1e400") that the parser refuses.
        source.Fail(fmt::format("malformed JSON ({})", e.what()));
    }
    if (!parsed.is_object()) source.Fail("not a value range: the text must be one JSON object");
    auto values = parsed.find("values");
    if (values == parsed.end() || !values->is_array())
        source.Fail("not a value range: it has no \"values\" array of rows");
    for (size_t r = 0; r < values->size(); ++r)
        if (!(*values)[r].is_array()) source.Fail(fmt::format("row {} is not an array of cells", r + 1));
    // This refers into parsed, so the caller's Json has to live as long as the rows are used.
    return *values;
}

// The row and column must exist: indexing a const Json array past its end is undefined, so callers
// check sizes first.
const std::string& CellText(const Source& source, const Json& rows, size_t row, size_t column) {
    const Json& cell = rows[row][column];
    if (!cell.is_string())
        source.Fail(fmt::format("row {}, cell {}: not a text cell", row + 1, CellName(row, column)));
    return cell.get_ref<const std::string&>();
}

// The level table's columns, in the order of a wave's cells.
enum class WaveField { CountOnWave, CountArmorInWave, SpawnDelay, Speed, Billboards, CardBoxes, Barrels };
// Indexed by WaveField, whose numbers are also the cell offsets within a wave, so the enum, these
// names and the table's columns must change together.
constexpr const char* kWaveFieldNames[] = {
    "CountOnWave",          "CountArmorInWave",    "SpawnDelay",       "Speed",
    "CountCoverBillBoards", "CountCoverCardBoxes", "CountCoverBarrels"};
// Waves 1 to 3 fill cells 2-8, 9-15 and 16-22, seven each, which is why the landing speed follows
// at 23. One more field per wave would shift each cell after it.
constexpr int kWaveCells = 7;
constexpr int kFirstWaveCell = 2;
constexpr int kLandingSpeedCell = 23;
constexpr int kMiniGameMinCell = 24;
constexpr int kMiniGameMaxCell = 25;

// The sane ranges of the level cells (assets/config/README.md): enough for any stage the game can
// play, small enough that no count overflows a sum or floods the pools and the physics world.
constexpr int kMaxWaveCount = 100;       // enemies of one kind in one wave
constexpr float kMaxSpawnDelay = 300.0f; // seconds
constexpr float kMaxRunSpeed = 100.0f;   // m/s
constexpr int kMaxMiniGameEnemies = 100;

// Reads and range-checks the cells of one level row, naming the cell and field in its errors. It
// keeps references to the source and the rows, so it must not outlive them.
class LevelRowReader {
public:
    LevelRowReader(const Source& source, const Json& rows, size_t row)
        : _source(source), _rows(rows), _row(row) {}

    int Int(int column, std::string_view field, int min, int max) const {
        const std::string& text = CellText(_source, _rows, _row, column);
        std::optional<int> value = NumberReader::ParseInt(text);
        if (!value) Fail(column, field, fmt::format("\"{}\" is not a whole number", text));
        if (*value < min || *value > max)
            Fail(column, field,
                 fmt::format("{} is out of range; it must lie between {} and {}", *value, min, max));
        return *value;
    }
    float Float(int column, std::string_view field, float min, float max) const {
        const std::string& text = CellText(_source, _rows, _row, column);
        std::optional<float> value = NumberReader::ParseFloat(text);
        if (!value) Fail(column, field, fmt::format("\"{}\" is not a number", text));
        if (*value < min || *value > max)
            Fail(column, field,
                 fmt::format("\"{}\" is out of range; it must lie between {} and {}", text, min, max));
        return *value;
    }
    [[noreturn]] void Fail(int column, std::string_view field, const std::string& what) const {
        _source.Fail(fmt::format("row {}, cell {} ({}): {}", _row + 1, CellName(_row, column), field, what));
    }

    Modules::Wave ReadWave(int number) const {
        // Wave numbers count from 1: for wave 2, 2 + 1 * 7 = 9, so its SpawnDelay, at offset 2, is
        // cell 11, column L.
        const int first = kFirstWaveCell + (number - 1) * kWaveCells;
        auto name = [&](WaveField f) { return fmt::format("Wave{} {}", number, kWaveFieldNames[int(f)]); };
        auto cell = [&](WaveField f) { return first + int(f); };
        auto count = [&](WaveField f) { return Int(cell(f), name(f), 0, kMaxWaveCount); };
        Modules::Wave wave;
        wave.CountOnWave = count(WaveField::CountOnWave);
        wave.CountArmorInWave = count(WaveField::CountArmorInWave);
        wave.SpawnDelay =
            Float(cell(WaveField::SpawnDelay), name(WaveField::SpawnDelay), 0.0f, kMaxSpawnDelay);
        wave.Speed = Float(cell(WaveField::Speed), name(WaveField::Speed), 0.0f, kMaxRunSpeed);
        wave.CountCoverBillBoards = count(WaveField::Billboards);
        wave.CountCoverCardBoxes = count(WaveField::CardBoxes);
        wave.CountCoverBarrels = count(WaveField::Barrels);
        wave.NumberWave = number;
        // Enemies walk their paths at this speed and their arrival time divides by it.
        const int enemies = wave.CountOnWave + wave.CountArmorInWave + wave.CountCoverBillBoards +
                            wave.CountCoverCardBoxes + wave.CountCoverBarrels;
        // A wave with no enemies may have speed 0. With five counts of at most 100 each, the sum
        // stays within 500.
        if (enemies > 0 && !(wave.Speed > 0.0f))
            Fail(cell(WaveField::Speed), name(WaveField::Speed),
                 fmt::format("a wave with enemies needs a speed above 0, not {}", wave.Speed));
        return wave;
    }

private:
    const Source& _source;
    const Json& _rows;
    size_t _row;
};

Level ReadLevel(const Source& source, const Json& rows, size_t row) {
    // This comes before any cell is read, because CellText does not check the width. The last cell
    // used is 25, so kLevelRowCells must be at least 26; extra cells in longer rows are ignored.
    if (rows[row].size() < GameConfig::kLevelRowCells)
        source.Fail(fmt::format("row {} has {} cells; a level row needs {}", row + 1, rows[row].size(),
                                GameConfig::kLevelRowCells));
    LevelRowReader reader(source, rows, row);
    Level level;
    level.Wave1 = reader.ReadWave(1);
    level.Wave2 = reader.ReadWave(2);
    level.Wave3 = reader.ReadWave(3);
    level.LandingSpeed = reader.Float(kLandingSpeedCell, "LandingSpeed", 0.0f, kMaxRunSpeed);
    // A reversed pair is not refused: with 5 and 3 the draw below gets 5 for both ends, because
    // its upper end is max(low, high).
    const int low = reader.Int(kMiniGameMinCell, "MiniGameCountEnemy from", 0, kMaxMiniGameEnemies);
    const int high = reader.Int(kMiniGameMaxCell, "MiniGameCountEnemy to", 0, kMaxMiniGameEnemies);
    // Each maximum is the largest count in a single wave, not the sum: 2, 5 and 3 give 5.
    level.MaxCountBillBoard = std::max({level.Wave1.CountCoverBillBoards, level.Wave2.CountCoverBillBoards,
                                        level.Wave3.CountCoverBillBoards});
    level.MaxCountBarrels = std::max(
        {level.Wave1.CountCoverBarrels, level.Wave2.CountCoverBarrels, level.Wave3.CountCoverBarrels});
    level.MaxCountBoxes = std::max(
        {level.Wave1.CountCoverCardBoxes, level.Wave2.CountCoverCardBoxes, level.Wave3.CountCoverCardBoxes});
    // Drawn once per load: a level keeps its mini-game enemy count for the whole run.
    level.MiniGameCountEnemy = ::Utilities::MathUtil::RandomSystem(low, std::max(low, high));
    return level;
}

enum class ParamKind { Number, Vector, Skin };

// A parameter not listed here is checked as a number, so a new one holding a vector or a skin list
// needs its own case, or Parse will refuse its text.
ParamKind KindOf(GameParam param) {
    switch (param) {
    case GameParam::PlayerMenSet:
    case GameParam::PlayerWomenSet:
        return ParamKind::Skin;
    case GameParam::BazookaExplosionForce:
        return ParamKind::Vector;
    default:
        return ParamKind::Number;
    }
}

// The sane ranges of the counts and times (assets/config/README.md). The whole-number parameters
// among them become ints only through these, so their conversion is always defined.
struct ParamRange {
    GameParam param;
    float min;
    float max;
    const char* unit;
};
constexpr float kMaxSeconds = 60.0f;
// Both bounds are allowed values. A number parameter with no row here only has to parse, and to be
// above 0 if it is among kDivisors.
constexpr ParamRange kRanges[] = {
    {GameParam::DelayAfterShootTime, 0.0f, kMaxSeconds, "seconds"},
    {GameParam::ShootEffectTime, 0.0f, kMaxSeconds, "seconds"},
    {GameParam::ExplosionEffectTime, 0.0f, kMaxSeconds, "seconds"},
    {GameParam::HelicopterDestroyDelay, 0.0f, kMaxSeconds, "seconds"},
    {GameParam::DelayAfterBazookaShootTime, 0.0f, kMaxSeconds, "seconds"},
    {GameParam::DollarEffectTime, 0.0f, kMaxSeconds, "seconds"},
    {GameParam::FadeOutKilledUnitDelay, 0.0f, kMaxSeconds, "seconds"},
    {GameParam::TimeToCenterPart, 0.0f, kMaxSeconds, "seconds"},
    {GameParam::TimeToAddIcon, 0.0f, kMaxSeconds, "seconds"},
    {GameParam::CountKillTimer, 0.0f, kMaxSeconds, "seconds"},
    {GameParam::MiniGameShootTime, 0.0f, kMaxSeconds, "seconds"},
    {GameParam::MiniGameMarkerTime, 0.0f, kMaxSeconds, "seconds"},
    {GameParam::MaxLevelProgressCount, 1.0f, 1000.0f, "stages per block"},
    {GameParam::MaxEscaped, 0.0f, 100.0f, "parachutists"},
    {GameParam::CountFireShoot, 0.0f, 50.0f, "bullets per tap"},
    {GameParam::ChanceToSpawnTank, 0.0f, 100.0f, "percent"},
};

// Parameters the game divides by: zero or less would stall a tween or a walk for ever.
constexpr GameParam kDivisors[] = {GameParam::TimeToCenterPart, GameParam::RocketSpeed, GameParam::RocketMove,
                                   GameParam::HelicopterExplosion, GameParam::ParachutistJump};

} // namespace

GameConfig GameConfig::Load() {
    const Engine::Resources& resources = Engine::Resources::Current();
    auto read = [&](std::string_view resource, std::string& file) {
        std::string error;
        std::optional<std::string> text = resources.LoadText(resource, &error);
        if (!text) throw TableError(fmt::format("{}: resource not found ({})", resource, error));
        // The path only feeds messages; if none is found, file stays empty and Source::Where
        // prints the resource name alone.
        if (auto located = resources.Locate(resource)) file = located->string();
        return *text;
    };
    std::string parameterFile, levelFile;
    std::string parameterText = read(kParameterResource, parameterFile);
    std::string levelText = read(kLevelResource, levelFile);
    return Parse(parameterText, levelText, parameterFile, levelFile);
}

// Goes over the parameters twice: first it finds the names in the grid and stores the text of the
// cell directly below each, then it checks each stored text by its kind. The second pass runs by
// parameter, not by cell, so it also learns which names never turned up. Each failed check throws,
// so a half-read config is never returned.
GameConfig GameConfig::Parse(std::string_view parameterText, std::string_view levelText,
                             std::string_view parameterFile, std::string_view levelFile) {
    GameConfig config;
    const Source parameters{kParameterResource, parameterFile};
    config._parameterFile = std::string(parameterFile);
    std::array<std::string, kGameParamCount> valueCells; // where each parameter's value stands
    Json parameterJson;
    const Json& parameterRows = ReadRows(parameters, parameterText, parameterJson);
    for (size_t r = 0; r < parameterRows.size(); ++r) {
        const Json& row = parameterRows[r];
        for (size_t c = 0; c < row.size(); ++c) {
            // Cells that are not text or not a known name are passed over, so names may stand
            // anywhere among headings and notes. Value cells are scanned too, so a value spelled
            // like a parameter would be taken for a name.
            if (!row[c].is_string()) continue;
            std::optional<GameParam> param = GameParamFromName(row[c].get_ref<const std::string&>());
            if (!param) continue;
            // Row r + 1 is indexed next, so it and its cell c must be known to exist. Rows may
            // differ in length: a name in C4 needs row 5 to have at least three cells.
            if (r + 1 >= parameterRows.size())
                parameters.Fail(fmt::format("{} in cell {} stands in the last row, with no value below it",
                                            GameParamName(*param), CellName(r, c)));
            if (c >= parameterRows[r + 1].size())
                parameters.Fail(fmt::format("{} in cell {} has no cell below it (row {} has {} cells)",
                                            GameParamName(*param), CellName(r, c), r + 2,
                                            parameterRows[r + 1].size()));
            // If a name occurs twice, the later cell in reading order wins, and valueCells is
            // updated with it so that messages point at the text in use.
            config._paramsMap[static_cast<size_t>(*param)] =
                RawValue(CellText(parameters, parameterRows, r + 1, c));
            valueCells[static_cast<size_t>(*param)] = CellName(r + 1, c);
        }
    }

    std::vector<std::string_view> absent;
    // The enum values serve as indexes into the map, so they must run from 0 to kGameParamCount -
    // 1.
    for (int i = 0; i < kGameParamCount; ++i) {
        const auto param = static_cast<GameParam>(i);
        const auto& raw = config._paramsMap[i];
        if (!raw) {
            absent.push_back(GameParamName(param));
            continue;
        }
        // Each entry present is still text here, as the first pass stores nothing else; vectors
        // appear only later, through GetV3Value.
        const std::string& text = std::get<std::string>(*raw);
        auto fail = [&](const std::string& what) {
            parameters.Fail(
                fmt::format("{} (cell {}): \"{}\" {}", GameParamName(param), valueCells[i], text, what));
        };
        Engine::Vector3 vector;
        switch (KindOf(param)) {
        case ParamKind::Number: {
            std::optional<float> value = NumberReader::ParseFloat(text);
            if (!value) fail("is not a number");
            // The condition is negated as a whole so that NaN, which fails each comparison, is
            // refused too.
            for (const ParamRange& range : kRanges)
                if (range.param == param && !(*value >= range.min && *value <= range.max))
                    fail(fmt::format("is out of range; it must lie between {} and {} ({})", range.min,
                                     range.max, range.unit));
            break;
        }
        case ParamKind::Vector:
            if (!TryParseVector3(text, vector)) fail("is not a vector such as (1, 2, 3)");
            break;
        case ParamKind::Skin:
            if (std::string problem; !SkinSet::TryParse(text, nullptr, &problem))
                fail("is not a skin list (body, accessories, hair, legs, item, \"r g b\"): " + problem);
            break;
        }
    }
    // Every block computation divides by it (its range keeps it at 1 or more).
    if (!config.HasParameter(GameParam::MaxLevelProgressCount))
        parameters.Fail("MaxLevelProgressCount is missing; it gives the stages of a progress block");
    // Needed beside the ranges: TimeToCenterPart may be 0 by its range and is refused only here.
    // HasParameter comes first because GetValue throws on a missing parameter, and a missing
    // divisor is no error at this point.
    for (GameParam divisor : kDivisors)
        if (config.HasParameter(divisor) && !(config.GetValue(divisor) > 0.0f))
            parameters.Fail(fmt::format("{} is {}; the game divides by it, so it must be above 0",
                                        GameParamName(divisor), config.GetValue(divisor)));
    if (!absent.empty()) {
        std::string names;
        for (std::string_view name : absent) names += (names.empty() ? "" : ", ") + std::string(name);
        Engine::Logger::Warning(fmt::format("{}: {} of {} parameters not named, reading them will fail: {}",
                                            parameters.Where(), absent.size(), kGameParamCount, names));
    }

    const Source levels{kLevelResource, levelFile};
    Json levelJson;
    const Json& levelRows = ReadRows(levels, levelText, levelJson);
    // GetLevel answers a high index with the last row, so at least one must exist.
    if (levelRows.empty()) levels.Fail("no level rows");
    config._levels.reserve(levelRows.size());
    for (size_t r = 0; r < levelRows.size(); ++r) config._levels.push_back(ReadLevel(levels, levelRows, r));
    return config;
}

std::string GameConfig::ParameterSource() const {
    return Source{kParameterResource, _parameterFile}.Where();
}

bool GameConfig::HasParameter(GameParam param) const {
    // The bound is tested before the entry, so an enum value outside the map counts as missing.
    auto index = static_cast<size_t>(param);
    return index < _paramsMap.size() && _paramsMap[index].has_value();
}

// The getters all fetch their value through here, so a missing parameter gives the same error from
// each. The reference is to the map's own entry, which GetV3Value may replace, so do not hold it
// across such a call.
const GameConfig::RawValue& GameConfig::Raw(GameParam param) const {
    if (!HasParameter(param))
        throw ParameterNotFound(fmt::format("{}: {} is missing: no cell of the table holds that name (with "
                                            "its value in the cell below), and the game reads it",
                                            ParameterSource(), GameParamName(param)),
                                std::string(GameParamName(param)));
    return *_paramsMap[static_cast<size_t>(param)];
}

float GameConfig::GetValue(GameParam param) const {
    const RawValue& raw = Raw(param);
    const std::string* text = std::get_if<std::string>(&raw);
    if (text == nullptr)
        throw ParameterCastError(
            fmt::format("{}: {} holds a vector, not a number", ParameterSource(), GameParamName(param)));
    // Parsed anew on each call. Parse has already checked the number parameters, so a failure here
    // points to a vector or skin list being read as a number.
    if (auto value = NumberReader::ParseFloat(*text)) return *value;
    throw ParameterFormatError(
        fmt::format("{}: {}: \"{}\" is not a number", ParameterSource(), GameParamName(param), *text));
}

int GameConfig::GetIntValue(GameParam param) const {
    const float value = GetValue(param);
    // 2^31 is exact as a float; converting anything at or past it is undefined.
    if (!(value >= -2147483648.0f && value < 2147483648.0f))
        throw ParameterFormatError(fmt::format("{}: {}: {} is not a whole number the game can count with",
                                               ParameterSource(), GameParamName(param), value));
    // The cast drops the fraction towards zero: 2.9 becomes 2 and -2.9 becomes -2. NaN does not
    // get this far, as it fails the comparison above.
    return static_cast<int>(value);
}

Engine::Vector3 GameConfig::GetV3Value(GameParam param) const {
    const RawValue& raw = Raw(param);
    if (const auto* vector = std::get_if<Engine::Vector3>(&raw)) return *vector;
    Engine::Vector3 parsed;
    if (!TryParseVector3(std::get<std::string>(raw), parsed))
        throw ParameterCastError(fmt::format("{}: {}: \"{}\" is not a vector", ParameterSource(),
                                             GameParamName(param), std::get<std::string>(raw)));
    // Replaces the text with the parsed vector, so later calls return it without parsing. From
    // then on GetValue refuses this parameter with a cast error. The line also overwrites what raw
    // refers to, so raw cannot be read as text after it, and it writes the map from a const
    // method, so calls from several threads need a lock outside.
    _paramsMap[static_cast<size_t>(param)] = RawValue(parsed);
    return parsed;
}

std::string GameConfig::GetStringValue(GameParam param) const {
    const RawValue& raw = Raw(param);
    if (const auto* text = std::get_if<std::string>(&raw)) return *text;
    const auto& v = std::get<Engine::Vector3>(raw);
    // Reached only once GetV3Value has stored a vector. The cell's own spelling is gone by then:
    // (1, 2.5, 3) comes back as (1.00, 2.50, 3.00).
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}

// Reduces two spellings to comma-separated parts whose number follows a colon: the bracketed (1,
// 2, 3) and the object form {"x":1,"y":2,"z":3}. Keys are not looked at, so the order of the parts
// alone decides x, y and z.
bool GameConfig::TryParseVector3(std::string_view value, Engine::Vector3& vector) {
    std::string text(value);
    auto replaceAll = [&](std::string_view from, std::string_view to) {
        // The search resumes after the inserted text: ",:" itself contains a comma, so resuming at
        // the match would never end.
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    };
    auto removeAll = [&](char c) { text.erase(std::remove(text.begin(), text.end(), c), text.end()); };
    if (text.find('(') != std::string::npos) {
        // Gives each number a colon of its own: (1, 2, 3) turns into :1,:2,:3 once the closing
        // bracket and the spaces are gone.
        replaceAll("(", ":");
        replaceAll(",", ",:");
        removeAll(')');
        removeAll(' ');
    }
    for (char c : {'\r', '\n', '}', '"'}) removeAll(c);

    std::vector<std::string_view> parts;
    std::string_view rest(text);
    for (size_t comma; (comma = rest.find(',')) != std::string_view::npos; rest.remove_prefix(comma + 1))
        parts.push_back(rest.substr(0, comma));
    parts.push_back(rest);

    // The result is reset first, and a failure part-way leaves the components read so far, so a
    // caller may use it only when true is returned.
    vector = Engine::Vector3();
    for (int i = 0; i < 3; ++i) {
        // Fewer than three parts fail, while a fourth and later ones are ignored: (1, 2, 3, 4)
        // gives 1, 2, 3.
        if (static_cast<size_t>(i) >= parts.size()) return false;
        std::string_view part = parts[i];
        size_t colon = part.find(':');
        if (colon == std::string_view::npos) return false;
        std::string_view piece = part.substr(colon + 1);
        piece = piece.substr(0, piece.find(':'));
        std::optional<float> component = NumberReader::ParseInvariantFloat(piece);
        if (!component) return false;
        vector[i] = *component;
    }
    return true;
}

Level GameConfig::GetLevel(int index) const {
    Engine::Ensure(index >= 0, "GameConfig::GetLevel(): the level index is negative");
    if (_levels.empty()) throw std::out_of_range("GameConfig::GetLevel(): there are no levels");
    // Indexes count from 0, and past the end the last level repeats: with 10 rows, index 12 gives
    // the row at index 9.
    if (index < static_cast<int>(_levels.size())) return _levels[static_cast<size_t>(index)];
    return _levels.back();
}

} // namespace Game::Config
