// Every way a table can be refused at start-up, each with the place it names.
#include "game/config/TableError.h"
#include "game/config/GameConfig.h"

#include "../GameTestUtil.h"

#include <gtest/gtest.h>

#include <fstream>

using Game::Config::GameConfig;
using GameTest::LevelRow;
using GameTest::Rows;
using GameTest::ValueRange;

namespace {

// Names stand in one row and each value in the cell right below its name, here A1 over A2 and B1
// over B2. MaxLevelProgressCount has to be present, because a table without it is refused.
const Rows kParameters = {{"MaxLevelProgressCount", "BulletSpeed"}, {"3", "40"}};

// Makes a level row that differs from the good one in a single cell. The index counts from 0 while
// messages use column letters, so 2 is column C and 25 is column Z. It is not checked and must lie
// inside the cells LevelRow returns.
std::vector<std::string> RowWith(int cell, const std::string& text) {
    std::vector<std::string> row = LevelRow();
    row[cell] = text;
    return row;
}

// Appends a name row and a value row of one cell each below the two rows of kParameters. The name
// lands in A3 and the value in A4, which is the cell the CountFireShoot case expects in its
// message.
Rows WithParameter(const std::string& name, const std::string& value) {
    Rows rows = kParameters;
    rows.push_back({name});
    rows.push_back({value});
    return rows;
}

// Both tables are kept as JSON text and not as rows, so a case can also hold broken JSON, a number
// where text belongs, or an object without "values".
struct Case {
    const char* name;
    std::string parameters;
    std::string levels;
    std::vector<std::string> mentions; // parts the one-line message must contain
};

// Each case breaks one table and pairs it with a good other one, so the refusal can only come from
// the broken table. The range cases use values that read well as numbers: 2000000000 fits an int
// and 1e30 fits a float, so it takes a range check, not the number reader, to turn them away.
std::vector<Case> Cases() {
    const std::string goodParameters = ValueRange(kParameters);
    const std::string goodLevels = ValueRange({LevelRow(), LevelRow()});
    // The same field of two neighbouring waves lies seven cells apart: CountOnWave is cell 2 in
    // Wave1 and cell 9 in Wave2, and Speed is cell 5 (column F) in Wave1 and cell 19 (column T) in
    // Wave3. Rows in a cell name count from 1, so cell 10 of the second row is K2. A case that
    // moves a bad value has to move the cell name it expects as well.
    return {
        {"MalformedParameterJson",
         R"({"values": [["MaxEscaped"], ["3"])",
         goodLevels,
         {"Config/Parameter", "malformed JSON"}},
        {"MalformedLevelJson",
         goodParameters,
         "{\"values\": [[\"a\",]]}",
         {"Config/Level", "malformed JSON"}},
        {"NumberPastADouble",
         goodParameters,
         R"({"values": [["a", 1e400]]})",
         {"Config/Level", "malformed JSON", "1e400"}},
        {"NotAValueRange", goodParameters, R"({"range": "A1:Z9"})", {"Config/Level", "\"values\""}},
        {"ARowThatIsNoArray", goodParameters, R"({"values": ["row"]})", {"Config/Level", "row 1"}},
        {"NameInTheLastRow",
         ValueRange({{"MaxLevelProgressCount", "x"}, {"3", "MaxEscaped"}}),
         goodLevels,
         {"Config/Parameter", "MaxEscaped", "B2", "last row"}},
        {"NameWithNoCellBelow",
         ValueRange({{"MaxLevelProgressCount", "x", "MaxEscaped"}, {"3", "y"}, {"z"}}),
         goodLevels,
         {"Config/Parameter", "MaxEscaped", "C1", "no cell below"}},
        {"ValueThatIsNoText",
         R"({"values": [["MaxLevelProgressCount"], [3]]})",
         goodLevels,
         {"Config/Parameter", "A2", "not a text cell"}},
        {"ShortLevelRow",
         goodParameters,
         ValueRange({LevelRow(), std::vector<std::string>(25, "1")}),
         {"Config/Level", "row 2", "25 cells"}},
        {"IntegerCellWithAFraction",
         goodParameters,
         ValueRange({RowWith(2, "2.5")}),
         {"Config/Level", "row 1", "C1", "Wave1 CountOnWave", "\"2.5\"", "whole number"}},
        {"IntegerCellWithThousands",
         goodParameters,
         ValueRange({LevelRow(), RowWith(10, "1,000")}),
         {"Config/Level", "row 2", "K2", "Wave2 CountArmorInWave"}},
        {"FloatCellThatIsText",
         goodParameters,
         ValueRange({RowWith(19, "fast")}),
         {"Config/Level", "T1", "Wave3 Speed", "\"fast\"", "not a number"}},
        {"LandingSpeedThatIsText",
         goodParameters,
         ValueRange({RowWith(23, "slow")}),
         {"Config/Level", "X1", "LandingSpeed"}},
        {"MiniGameBoundThatIsText",
         goodParameters,
         ValueRange({RowWith(25, "many")}),
         {"Config/Level", "Z1", "MiniGameCountEnemy"}},
        {"LevelCellThatIsNoText",
         goodParameters,
         R"({"values": [["a","b",2,"0","1","3","0","0","0","0","0","0","0","0","0","0","0","0","0","0","0","0","0","2","3","3"]]})",
         {"Config/Level", "C1", "not a text cell"}},
        {"NoLevelRows", goodParameters, ValueRange({}), {"Config/Level", "no level rows"}},
        {"WaveWithEnemiesAndNoSpeed",
         goodParameters,
         ValueRange({RowWith(5, "0")}),
         {"Config/Level", "F1", "Wave1 Speed"}},
        {"BlockOfNoStage",
         ValueRange({{"MaxLevelProgressCount"}, {"0.9"}}),
         goodLevels,
         {"Config/Parameter", "MaxLevelProgressCount", "0.9"}},
        {"BlockSizeMissing",
         ValueRange({{"BulletSpeed"}, {"40"}}),
         goodLevels,
         {"Config/Parameter", "MaxLevelProgressCount", "missing"}},
        {"NumberThatIsText",
         ValueRange(WithParameter("UnitHeight", "tall")),
         goodLevels,
         {"Config/Parameter", "UnitHeight", "\"tall\"", "not a number"}},
        {"ForceThatIsNoVector",
         ValueRange(WithParameter("BazookaExplosionForce", "10")),
         goodLevels,
         {"Config/Parameter", "BazookaExplosionForce", "vector"}},
        {"SkinThatIsNoList",
         ValueRange(WithParameter("PlayerWomenSet", "2,0,x")),
         goodLevels,
         {"Config/Parameter", "PlayerWomenSet", "hair"}},
        {"NegativeCount",
         goodParameters,
         ValueRange({RowWith(3, "-1")}),
         {"Config/Level", "D1", "Wave1 CountArmorInWave", "-1", "out of range", "0 and 100"}},
        {"CountThatWouldHangTheStage",
         goodParameters,
         ValueRange({LevelRow(), RowWith(9, "100000")}),
         {"Config/Level", "row 2", "J2", "Wave2 CountOnWave", "100000", "out of range"}},
        {"CountsWhoseSumOverflows",
         goodParameters,
         ValueRange({RowWith(6, "2000000000")}),
         {"Config/Level", "G1", "Wave1 CountCoverBillBoards", "2000000000", "out of range"}},
        {"NegativeSpawnDelay",
         goodParameters,
         ValueRange({RowWith(18, "-0.5")}),
         {"Config/Level", "S1", "Wave3 SpawnDelay", "\"-0.5\"", "out of range"}},
        {"EndlessSpawnDelay",
         goodParameters,
         ValueRange({RowWith(4, "1e30")}),
         {"Config/Level", "E1", "Wave1 SpawnDelay", "\"1e30\"", "out of range"}},
        {"MiniGameCountPastItsRange",
         goodParameters,
         ValueRange({RowWith(25, "5000")}),
         {"Config/Level", "Z1", "MiniGameCountEnemy to", "5000"}},
        {"BlockSizePastAnInt",
         ValueRange({{"MaxLevelProgressCount"}, {"1e30"}}),
         goodLevels,
         {"Config/Parameter", "MaxLevelProgressCount", "A2", "\"1e30\"", "out of range", "1 and 1000"}},
        {"BulletsPerTapPastItsRange",
         ValueRange(WithParameter("CountFireShoot", "1e9")),
         goodLevels,
         {"Config/Parameter", "CountFireShoot", "A4", "\"1e9\"", "out of range"}},
        {"NegativeTime",
         ValueRange(WithParameter("DelayAfterShootTime", "-1")),
         goodLevels,
         {"Config/Parameter", "DelayAfterShootTime", "\"-1\"", "seconds"}},
        {"DivisorOfZero",
         ValueRange(WithParameter("RocketSpeed", "0")),
         goodLevels,
         {"Config/Parameter", "RocketSpeed", "above 0"}},
    };
}

} // namespace

// A failed EXPECT does not stop the loop, so one run reports each case whose message is wrong. An
// exception of a type other than TableError is not caught here and would end the loop.
TEST(TableError, EveryBadTableIsRefusedWithOneLineNamingThePlace) {
    for (const Case& c : Cases()) {
        // The cases share one test, so without this trace a failure would not tell which case it
        // belongs to.
        SCOPED_TRACE(c.name);
        try {
            (void)GameConfig::Parse(c.parameters, c.levels);
            // Reached only when Parse returned normally, which means the bad table got through.
            ADD_FAILURE() << "accepted";
        } catch (const Game::Config::TableError& e) {
            const std::string message = e.what();
            // Each part is looked for on its own and in any order, so the words between the parts
            // can change without breaking the test.
            for (const std::string& part : c.mentions)
                EXPECT_NE(message.find(part), std::string::npos) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
}

// Writes a good parameter table and no Level.json, so the level table is the one that cannot be
// found. The message has to hold both the resource name and the folder that was searched.
TEST(TableError, AMissingResourceNamesItAndWhereItWasLooked) {
    GameTest::TempDir assets;
    std::filesystem::create_directories(assets.Path() / "config");
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before Load reads it.
    std::ofstream(assets.Path() / "config" / "Parameter.json") << ValueRange(kParameters);
    Engine::Resources resources(assets.Path());
    // Load takes its tables from the resources in scope. The scope is declared after resources and
    // assets, so it ends before either of them is destroyed.
    Engine::Resources::Scope scope(resources);
    try {
        (void)GameConfig::Load();
        ADD_FAILURE() << "accepted";
    } catch (const Game::Config::TableError& e) {
        EXPECT_NE(std::string(e.what()).find("Config/Level"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(assets.Path().string()), std::string::npos) << e.what();
    }
}

// Goes through Load and real files, since Parse gets only text and has no file name to report. The
// bad cell is C1 of the level table, which holds "two" where a whole number belongs.
TEST(TableError, LoadedTablesAreNamedWithTheirFiles) {
    GameTest::TempDir assets;
    std::filesystem::create_directories(assets.Path() / "config");
    std::ofstream(assets.Path() / "config" / "Parameter.json") << ValueRange(kParameters);
    std::ofstream(assets.Path() / "config" / "Level.json") << ValueRange({RowWith(2, "two")});
    Engine::Resources resources(assets.Path());
    Engine::Resources::Scope scope(resources);
    try {
        (void)GameConfig::Load();
        ADD_FAILURE() << "accepted";
    } catch (const Engine::DataError& e) {
        // The full path of the file is expected here, not just the resource name. The catch takes
        // the general DataError, so the test does not depend on which kind of data error carries
        // the path.
        EXPECT_NE(std::string(e.what()).find((assets.Path() / "config" / "Level.json").string()),
                  std::string::npos)
            << e.what();
    }
}
