/*
 * Feeds small sheets, given as rows of text, to GameConfig::Parse and checks what the getters
 * return. Parameters are kept as text and converted when read, so a bad value fails in the getter
 * and not at load, with a different error for a missing name, text that is no number and a value
 * of the wrong kind. Level rows are read by column position, and an index past the last row gives
 * the last level.
 */
#include "game/config/GameConfig.h"
#include "game/config/TableError.h"

#include "../GameTestUtil.h"

#include <gtest/gtest.h>

#include <set>

using Game::Config::GameConfig;
using Game::Config::GameParam;
using GameTest::LevelRow;
using GameTest::Rows;
using GameTest::ValueRange;

namespace {

// A levels sheet with a single default row, for the tests that look only at parameters.
const std::string kOneLevel = ValueRange({LevelRow()});

GameConfig WithParameters(Rows rows) {
    // Names and values come in pairs of rows, so this pair goes in front without shifting the
    // caller's. Even an empty list then gives a sheet with one known parameter.
    rows.insert(rows.begin(), {{"MaxLevelProgressCount"}, {"3"}});
    return GameConfig::Parse(ValueRange(rows), kOneLevel);
}

} // namespace

TEST(GameConfig, EveryNameTakesTheCellBelowIt) {
    // Rows 1 and 3 hold names, rows 2 and 4 their values. Unknown names and blank cells are
    // skipped. Were names trimmed, the last cell would replace 15 with 99.
    const GameConfig config = WithParameters({
        {"heading", "MaxEscaped", "", "DistanceCamera"},
        {"ignored", "15", "x", "0.25"},
        {"15", "UnitHeight", "MaxEscaped "},
        {"", "1.8", "99"},
    });
    EXPECT_EQ(config.GetValue(GameParam::MaxEscaped), 15.0f);
    EXPECT_EQ(config.GetValue(GameParam::DistanceCamera), 0.25f);
    EXPECT_EQ(config.GetValue(GameParam::UnitHeight), 1.8f);
    // "15" equals a member's number but is not a name; so neither is a name with a trailing space.
    EXPECT_EQ(config.GetValue(GameParam::MaxLevelProgressCount), 3.0f);
}

TEST(GameConfig, ANameGivenTwiceTakesTheLastValue) {
    // Covers both ways to repeat a name: within one row, where 20 replaces 10, and in a later
    // pair, where 30 replaces that.
    const GameConfig config =
        WithParameters({{"BulletSpeed", "BulletSpeed"}, {"10", "20"}, {"BulletSpeed"}, {"30"}});
    EXPECT_EQ(config.GetValue(GameParam::BulletSpeed), 30.0f);
}

TEST(GameConfig, NumbersReadEnUsWithCommaAsThousandsSeparator) {
    // The comma is dropped wherever it stands, so "1,5" reads as 15 and not as one and a half.
    const GameConfig config = WithParameters({{"BulletSpeed", "CarsSpeed"}, {"1,5", "0.25"}});
    EXPECT_EQ(config.GetValue(GameParam::BulletSpeed), 15.0f);
    EXPECT_EQ(config.GetValue(GameParam::CarsSpeed), 0.25f);
}

TEST(GameConfig, AnAbsentParameterFailsWithItsNameAndIsWarnedAboutAtLoad) {
    GameTest::LogCapture log;
    const GameConfig config = WithParameters({});
    // Many parameters are absent here, yet they share a single warning.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    EXPECT_NE(log.entries.front().second.find("MaxEscaped"), std::string::npos);
    // The plus turns each lambda into a plain function pointer; without it the three would have
    // different types and could not share one list.
    for (auto read : {+[](const GameConfig& c) { (void)c.GetValue(GameParam::MaxEscaped); },
                      +[](const GameConfig& c) { (void)c.GetV3Value(GameParam::MaxEscaped); },
                      +[](const GameConfig& c) { (void)c.GetStringValue(GameParam::MaxEscaped); }}) {
        try {
            read(config);
            ADD_FAILURE() << "no error";
        } catch (const Game::Config::ParameterNotFound& e) {
            EXPECT_EQ(e.Name(), "MaxEscaped");
            EXPECT_NE(std::string(e.what()).find("Config/Parameter"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("MaxEscaped is missing"), std::string::npos) << e.what();
        }
    }
}

TEST(GameConfig, VectorsParseOnceAndStayParsed) {
    const GameConfig config =
        WithParameters({{"BazookaExplosionForce", "DistanceCamera"}, {R"({"x":1,"y":2,"z":3})", "8"}});
    // Has to be read before GetV3Value, which replaces the stored text even though config is
    // const.
    EXPECT_EQ(config.GetStringValue(GameParam::BazookaExplosionForce), R"({"x":1,"y":2,"z":3})");
    const Engine::Vector3 force = config.GetV3Value(GameParam::BazookaExplosionForce);
    EXPECT_EQ(force.x, 1.0f);
    EXPECT_EQ(force.y, 2.0f);
    EXPECT_EQ(force.z, 3.0f);
    // The stored value is now the vector itself.
    EXPECT_EQ(config.GetStringValue(GameParam::BazookaExplosionForce), "(1.00, 2.00, 3.00)");
    // The value is a vector by now, so reading it as a number is a wrong kind of value, not badly
    // formed text.
    EXPECT_THROW((void)config.GetValue(GameParam::BazookaExplosionForce), Game::Config::ParameterCastError);
    // A second read works from the stored vector, as the JSON text is no longer there to parse.
    EXPECT_EQ(config.GetV3Value(GameParam::BazookaExplosionForce).z, 3.0f);
    // A number is no vector, and its text stays as it was.
    EXPECT_THROW((void)config.GetV3Value(GameParam::DistanceCamera), Game::Config::ParameterCastError);
    // The failed vector read must leave the parameter usable as a number.
    EXPECT_EQ(config.GetValue(GameParam::DistanceCamera), 8.0f);
}

TEST(GameConfig, TextThatIsNotANumberFailsAsAFormatError) {
    const GameConfig config = WithParameters({{"PlayerMenSet"}, {"2,0,1,2,3,224 172 105"}});
    EXPECT_EQ(config.GetStringValue(GameParam::PlayerMenSet), "2,0,1,2,3,224 172 105");
    // The text was never converted, so this is a format error, unlike the cast error for a value
    // already held as a vector.
    EXPECT_THROW((void)config.GetValue(GameParam::PlayerMenSet), Game::Config::ParameterFormatError);
}

TEST(GameConfig, WholeNumbersDropTheirFractionAndRefuseWhatAnIntCannotHold) {
    // The fraction is cut towards zero: 6.9 gives 6 and -3.5 gives -3, where rounding down would
    // give -4. 1e30 is a valid float but far beyond an int, and converting it unchecked would be
    // undefined behaviour in C++.
    const GameConfig config =
        WithParameters({{"MaxEscaped", "DistanceCamera", "CameraYOffset"}, {"6.9", "1e30", "-3.5"}});
    EXPECT_EQ(config.GetIntValue(GameParam::MaxEscaped), 6);
    EXPECT_EQ(config.GetIntValue(GameParam::CameraYOffset), -3);
    EXPECT_THROW((void)config.GetIntValue(GameParam::DistanceCamera), Game::Config::ParameterFormatError);
}

TEST(GameConfig, LevelCellsLandInTheirFields) {
    std::vector<std::string> row = {"a", "b"};
    // Cells 2 to 22 each hold their own column number, so a field's value tells which column it
    // was read from.
    for (int i = 2; i < 23; ++i) row.push_back(std::to_string(i));
    // Columns 23 to 26. The mini-game's two bounds are both 4, which leaves the draw one possible
    // result, and the cell after them is ignored.
    row.insert(row.end(), {"2.5", "4", "4", "extra"});
    const GameConfig config =
        GameConfig::Parse(ValueRange({{"MaxLevelProgressCount"}, {"3"}}), ValueRange({row}));
    const Game::Config::Level level = config.GetLevel(0);
    // A wave takes seven columns, starting at 2, 9 and 16, so each number in a later row is 7
    // above the one before it: barrels are 8, 15 and 22. Only NumberWave is not read from a cell.
    // The short rows follow the field order spelled out in the first.
    const Game::Modules::Wave expected[] = {
        {.CountArmorInWave = 3,
         .CountOnWave = 2,
         .CountCoverBillBoards = 6,
         .CountCoverCardBoxes = 7,
         .CountCoverBarrels = 8,
         .SpawnDelay = 4,
         .Speed = 5,
         .NumberWave = 1},
        {10, 9, 13, 14, 15, 11, 12, 2},
        {17, 16, 20, 21, 22, 18, 19, 3},
    };
    EXPECT_EQ(level.Wave1, expected[0]);
    EXPECT_EQ(level.Wave2, expected[1]);
    EXPECT_EQ(level.Wave3, expected[2]);
    EXPECT_EQ(level.LandingSpeed, 2.5f);
    EXPECT_EQ(level.MiniGameCountEnemy, 4);
    // The column numbers grow from left to right, so all three maxima come from the third wave.
    EXPECT_EQ(level.MaxCountBillBoard, 20);
    EXPECT_EQ(level.MaxCountBoxes, 21);
    EXPECT_EQ(level.MaxCountBarrels, 22);
}

TEST(GameConfig, CoverMaximaAreTakenOverTheThreeWaves) {
    std::vector<std::string> row = LevelRow();
    // The index is the wave's first column plus the field's offset: 3 for speed, 4 for billboards,
    // 5 for dumpsters, 6 for barrels.
    row[2 + 4] = "2";  // wave 1 billboards
    row[9 + 4] = "0";  // wave 2
    row[16 + 4] = "1"; // wave 3
    row[9 + 6] = "3";  // wave 2 barrels
    row[16 + 5] = "1"; // wave 3 dumpsters
    row[9 + 3] = "2";  // wave 2 has enemies now, so it needs a speed
    row[16 + 3] = "2";
    const GameConfig config =
        GameConfig::Parse(ValueRange({{"MaxLevelProgressCount"}, {"3"}}), ValueRange({row}));
    const Game::Config::Level level = config.GetLevel(0);
    // The largest of 2, 0 and 1. The three maxima are set in different waves, so taking them all
    // from one wave would fail.
    EXPECT_EQ(level.MaxCountBillBoard, 2);
    EXPECT_EQ(level.MaxCountBarrels, 3);
    EXPECT_EQ(level.MaxCountBoxes, 1);
}

TEST(GameConfig, MiniGameCountIsDrawnBetweenTheBoundsOncePerLoad) {
    auto rowWith = [](const char* low, const char* high) {
        std::vector<std::string> row = LevelRow();
        // Columns 24 and 25 are the lower and upper bound of the draw.
        row[24] = low;
        row[25] = high;
        return row;
    };
    const std::string parameters = ValueRange({{"MaxLevelProgressCount"}, {"3"}});
    // A reversed pair gives its first bound.
    EXPECT_EQ(GameConfig::Parse(parameters, ValueRange({rowWith("5", "3")})).GetLevel(0).MiniGameCountEnemy,
              5);
    std::set<int> seen;
    // Both bounds can be drawn. With an even draw, the chance that 200 loads miss one of the three
    // values is about 3 * (2/3)^200, too small to matter.
    for (int i = 0; i < 200; ++i) {
        const GameConfig config = GameConfig::Parse(parameters, ValueRange({rowWith("3", "5")}));
        seen.insert(config.GetLevel(0).MiniGameCountEnemy);
        // The number is drawn while parsing, so asking twice gives the same count; a draw inside
        // GetLevel would differ sooner or later.
        EXPECT_EQ(config.GetLevel(0).MiniGameCountEnemy, config.GetLevel(0).MiniGameCountEnemy);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
}

TEST(GameConfig, LevelsPastTheEndGiveTheLastLevel) {
    const GameConfig config = GameConfig::Parse(ValueRange({{"MaxLevelProgressCount"}, {"3"}}),
                                                ValueRange({LevelRow(1), LevelRow(7)}));
    EXPECT_EQ(config.GetMaxLevelsCount(), 2);
    EXPECT_EQ(config.GetLevel(0).Wave1.CountOnWave, 1);
    // Two rows give indexes 0 and 1, so 2 is the first index past the end, and 7 shows that the
    // distance makes no difference.
    EXPECT_EQ(config.GetLevel(2).Wave1.CountOnWave, 7);
    EXPECT_EQ(config.GetLevel(7).Wave1.CountOnWave, 7);
}

TEST(GameConfig, AnEmptyConfigurationHasNoLevelToGive) {
    const GameConfig config;
    EXPECT_EQ(config.GetMaxLevelsCount(), 0);
    // Falling back to the last level needs at least one, so with none loaded even index 0 throws.
    EXPECT_THROW((void)config.GetLevel(0), std::out_of_range);
}
