/*
 * Checks how a GameModel travels to and from its JSON text in the settings store, and what its
 * resets and clock calls change. Tests either save a model and inspect the stored text, or plant
 * raw text through the fixture and load it, while a LogCapture counts what the load reports. A
 * load ends in one of three ways: silently, with a warning for bad values that fall back alone, or
 * with one exception entry and a default model. In the last two the model holds on to the original
 * text, which can then be put under a backup key.
 */
#include "game/model/GameModel.h"

#include "../GameTestUtil.h"

#include <gtest/gtest.h>

using Game::GameModel;
using Game::TutorialState;
using Game::Config::GameParam;

namespace {

class GameModelTest : public testing::Test {
protected:
    GameModelTest() : _engine(_dir.Path()) {}

    // Plants text without going through Save, so a test can feed Load something Save would not
    // write.
    void StoreText(const std::string& text) {
        _engine.Store().SetString(GameModel::kKey, text);
        _engine.Store().Flush();
    }

    // Declared before the services so that the folder exists when they are built on its path and
    // is still there when they are destroyed.
    GameTest::TempDir _dir;
    GameTest::EngineServices _engine;
};

// Gives the compared fields distinctive values so that one lost on the way shows up as a default.
// IsHitHintBillBoard alone among them stays unset, which exposes a mix-up with the hint flags
// beside it.
GameModel Progress() {
    GameModel model;
    model.EnemyEscapedInHelicopterDefault = 3;
    model.EnemyEscapedInHelicopterTank = 2;
    model.CurrentTimeScale = 0.05f;
    model.LevelIndex = 7;
    model.IsEnemyParachutist = true;
    model.IsHitHintBarrel = true;
    model.IsHitHintCardBox = true;
    // Deliberately not in numeric order (4, then 0), so a save that sorted the list would be
    // noticed.
    model.CompletedStates = {TutorialState::FirstHideEnemyTap, TutorialState::FirstEnemyTap};
    model.CountTapArena = 11;
    model.CountTapArenaMiniGame = 4;
    model.CountTapParachutist = 2;
    model.TimeStartMiniGame = 12.5f;
    model.StartArenaTime = 3.25f;
    model.PlayerSkin = GameParam::PlayerWomenSet;
    // Level is not part of the saved text; this value lets the round trip show that it is dropped.
    model.Level.LandingSpeed = 9.0f;
    return model;
}

// Compares the fields that must survive a round trip; Level and the changed flag do not and are
// checked apart. Floats are compared exactly, so their text must read back to the same bits. A
// newly saved field belongs here, in Progress and in the expected key list.
void ExpectSameProgress(const GameModel& a, const GameModel& b) {
    EXPECT_EQ(a.EnemyEscapedInHelicopterDefault, b.EnemyEscapedInHelicopterDefault);
    EXPECT_EQ(a.EnemyEscapedInHelicopterTank, b.EnemyEscapedInHelicopterTank);
    EXPECT_EQ(a.CurrentTimeScale, b.CurrentTimeScale);
    EXPECT_EQ(a.LevelIndex, b.LevelIndex);
    EXPECT_EQ(a.IsEnemyParachutist, b.IsEnemyParachutist);
    EXPECT_EQ(a.IsHitHintBarrel, b.IsHitHintBarrel);
    EXPECT_EQ(a.IsHitHintBillBoard, b.IsHitHintBillBoard);
    EXPECT_EQ(a.IsHitHintCardBox, b.IsHitHintCardBox);
    EXPECT_EQ(a.CompletedStates, b.CompletedStates);
    EXPECT_EQ(a.CountTapArena, b.CountTapArena);
    EXPECT_EQ(a.CountTapArenaMiniGame, b.CountTapArenaMiniGame);
    EXPECT_EQ(a.CountTapParachutist, b.CountTapParachutist);
    EXPECT_EQ(a.TimeStartMiniGame, b.TimeStartMiniGame);
    EXPECT_EQ(a.StartArenaTime, b.StartArenaTime);
    EXPECT_EQ(a.PlayerSkin, b.PlayerSkin);
}

} // namespace

// An empty store is a normal first start, not an error: nothing is logged and there is no text to
// back up.
TEST_F(GameModelTest, NoSavedTextGivesTheDefaultModel) {
    GameTest::LogCapture log;
    const GameModel model = GameModel::Load();
    EXPECT_EQ(model.LevelIndex, 0);
    EXPECT_EQ(model.PlayerSkin, GameParam::PlayerMenSet);
    EXPECT_TRUE(model.CompletedStates.empty());
    EXPECT_FALSE(model.UnreadableSavedText().has_value());
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(GameModelTest, SavedJsonHasEveryFieldInOrderThenIsChanged) {
    GameModel model = Progress();
    model.Save();
    // The ordered variant keeps members as they stand in the text; plain nlohmann::json would sort
    // them by name and hide a changed order.
    const auto json = nlohmann::ordered_json::parse(*_engine.Store().GetString("model"));
    std::vector<std::string> keys;
    for (const auto& item : json.items()) keys.push_back(item.key());
    const std::vector<std::string> expected = {"EnemyEscapedInHelicopterDefault",
                                               "EnemyEscapedInHelicopterTank",
                                               "CurrentTimeScale",
                                               "LevelIndex",
                                               "IsEnemyParachutist",
                                               "IsHitHintBarrel",
                                               "IsHitHintBillBoard",
                                               "IsHitHintCardBox",
                                               "CompletedStates",
                                               "CountTapArena",
                                               "CountTapArenaMiniGame",
                                               "CountTapParachutist",
                                               "TimeStartMiniGame",
                                               "StartArenaTime",
                                               "PlayerSkin",
                                               "IsChanged"};
    EXPECT_EQ(keys, expected);
    // Enums are stored by number, so renumbering a skin or a tutorial state would change the
    // meaning of existing saves.
    EXPECT_EQ(json["PlayerSkin"], 4);
    EXPECT_EQ(json["CompletedStates"], nlohmann::json::parse("[4, 0]"));
    EXPECT_EQ(json["IsChanged"], false);
    // Floats go out as their shortest text.
    EXPECT_NE(_engine.Store().GetString("model")->find("\"CurrentTimeScale\":0.05,"), std::string::npos);
}

TEST_F(GameModelTest, SaveThenLoadGivesTheSameProgressButNoLevel) {
    GameModel saved = Progress();
    saved.SetChanged();
    saved.Save();
    EXPECT_NE(_engine.Store().GetString("model")->find("\"IsChanged\":true"), std::string::npos);
    // Load then reads from a newly opened store and not from the instance Save wrote to.
    _engine.ReopenStore();
    const GameModel loaded = GameModel::Load();
    ExpectSameProgress(loaded, saved);
    EXPECT_EQ(loaded.Level, Game::Config::Level());
    EXPECT_FALSE(loaded.IsChanged()) << "IsChanged is written but never read back";
}

// Neither an absent member nor an unknown one counts as damage, so there is no log entry.
// IsChanged is in the text but is passed over just as silently.
TEST_F(GameModelTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    StoreText(R"({"LevelIndex": 4, "Unknown": {"deep": [1, 2]}, "IsChanged": true, "PlayerSkin": 4})");
    GameTest::LogCapture log;
    const GameModel model = GameModel::Load();
    EXPECT_EQ(model.LevelIndex, 4);
    EXPECT_EQ(model.PlayerSkin, GameParam::PlayerWomenSet);
    EXPECT_TRUE(model.CompletedStates.empty());
    EXPECT_EQ(model.EnemyEscapedInHelicopterDefault, 0);
    EXPECT_FALSE(model.IsChanged());
    EXPECT_TRUE(log.entries.empty());
}

// Covers text that is no JSON, text cut short, and valid JSON whose root is not an object. 1e400
// does not fit a double, so the parser itself rejects the whole text and it never becomes a single
// bad field. The stage 3 in the cut text is not salvaged either.
TEST_F(GameModelTest, UnreadableTextGivesADefaultModelAndOneExceptionEntry) {
    for (const char* text : {"not json at all", R"({"LevelIndex": 3)", "[1, 2, 3]", "42", "\"model\"",
                             R"({"LevelIndex": 1e400})"}) {
        SCOPED_TRACE(text);
        StoreText(text);
        GameTest::LogCapture log;
        const GameModel model = GameModel::Load();
        EXPECT_EQ(model.LevelIndex, 0);
        EXPECT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.Count(Engine::LogLevel::Exception), 1);
        EXPECT_EQ(model.UnreadableSavedText(), std::optional<std::string>(text));
    }
}

// One bad value must not cost the player the rest of the save: the field takes its default, its
// neighbours are still read, and the number of warnings equals the number of bad values.
TEST_F(GameModelTest, UnusableFieldsFallBackAloneWithAWarningEach) {
    struct Case {
        const char* text;
        int warnings;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*check)(const GameModel&);
    };
    const Case cases[] = {
        {R"({"PlayerSkin": 7, "LevelIndex": 5})", 1,
         [](const GameModel& m) {
             // Skin 7 is not known, so the default skin stands in while the stage after it is
             // still read.
             EXPECT_EQ(m.PlayerSkin, GameParam::PlayerMenSet);
             EXPECT_EQ(m.LevelIndex, 5);
         }},
        {R"({"LevelIndex": -2, "PlayerSkin": 4, "CountTapArena": 9})", 1,
         [](const GameModel& m) {
             EXPECT_EQ(m.LevelIndex, 0);
             EXPECT_EQ(m.PlayerSkin, GameParam::PlayerWomenSet);
             EXPECT_EQ(m.CountTapArena, 9);
         }},
        {R"({"LevelIndex": "six", "IsHitHintBarrel": 1, "EnemyEscapedInHelicopterTank": 2})", 2,
         [](const GameModel& m) {
             // Types are not converted: a string is no stage and the number 1 is no flag, which
             // makes two warnings.
             EXPECT_EQ(m.LevelIndex, 0);
             EXPECT_FALSE(m.IsHitHintBarrel);
             EXPECT_EQ(m.EnemyEscapedInHelicopterTank, 2);
         }},
        {R"({"CompletedStates": [0, 9, "x", 2], "LevelIndex": 3.0})", 2,
         [](const GameModel& m) {
             // List entries are judged one by one: 9 and "x" are dropped with a warning each, 0
             // and 2 stay in order. A stage of 3.0 passes because it has no fraction.
             EXPECT_EQ(m.CompletedStates,
                       (std::vector{TutorialState::FirstEnemyTap, TutorialState::FirstParachutistTap}));
             EXPECT_EQ(m.LevelIndex, 3);
         }},
        {R"({"CompletedStates": 5, "LevelIndex": 2.5, "CurrentTimeScale": -1, "PlayerSkin": null})", 4,
         [](const GameModel& m) {
             // Here all four fields are bad. The stage 2.5 is not cut down to 2, a negative time
             // scale is refused, and an explicit null counts as a bad value, unlike a missing
             // member.
             EXPECT_TRUE(m.CompletedStates.empty());
             EXPECT_EQ(m.LevelIndex, 0);
             EXPECT_EQ(m.CurrentTimeScale, 0.0f);
             EXPECT_EQ(m.PlayerSkin, GameParam::PlayerMenSet);
         }},
        {R"({"LevelIndex": 3000000000})", 1, [](const GameModel& m) { EXPECT_EQ(m.LevelIndex, 0); }},
    };
    // The last case holds 3000000000, above the 2147483647 a 32-bit int can hold; it must fall
    // back to 0 and not wrap around.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        StoreText(c.text);
        GameTest::LogCapture log;
        const GameModel model = GameModel::Load();
        c.check(model);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), c.warnings);
        EXPECT_EQ(log.Count(Engine::LogLevel::Exception), 0);
        EXPECT_EQ(model.UnreadableSavedText(), std::optional<std::string>(c.text))
            << "the text as saved is kept for setting aside";
    }
}

TEST_F(GameModelTest, TextTooLargeOrTooDeepIsRefusedWithOneShortEntryAndKept) {
    // Repeats the opening text and then the closing text: depth 3 with brackets gives "[[[]]]".
    auto nested = [](int depth, const char* open, const char* close) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += open;
        for (int i = 0; i < depth; ++i) text += close;
        return text;
    };
    const std::string cases[] = {
        "{\"LevelIndex\": " + nested(10000, "[", "]") + "}",
        nested(200000, "[", "]"),
        "{\"PlayerSkin\": 4, \"Extra\": " + nested(40, "{\"a\": ", "}") + ", \"LevelIndex\": 3}",
        "{\"LevelIndex\": 3, \"Extra\": \"" + std::string(2'000'000, 'x') + "\"}",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        StoreText(text);
        GameTest::LogCapture log;
        const GameModel model = GameModel::Load();
        // Refusal covers the whole text: in the last case stage 3 stands before the two million
        // characters and is still not used.
        EXPECT_EQ(model.LevelIndex, 0);
        EXPECT_EQ(model.PlayerSkin, GameParam::PlayerMenSet);
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries.front().first, Engine::LogLevel::Exception);
        // The entry has to describe the problem without repeating the text, which can be megabytes
        // long.
        EXPECT_LT(log.entries.front().second.size(), 400u) << log.entries.front().second;
        EXPECT_EQ(model.UnreadableSavedText(), std::optional<std::string>(text));
    }
}

TEST_F(GameModelTest, WarningsDescribeABadValueInAFewWords) {
    struct Case {
        std::string text;
        int warnings;
    };
    // Thirty brackets are shallow enough to be parsed, so they make one bad field and a warning,
    // where the 10000 of the test above are refused outright. The list holds 2002 bad entries
    // ("[9]", "x" and 2000 sevens) and gives 4 warnings: three for single entries and one for the
    // other 1999.
    const Case cases[] = {
        {"{\"LevelIndex\": " + std::string(30, '[') + std::string(30, ']') + "}", 1},
        {"{\"LevelIndex\": \"" + std::string(20000, 'x') + "\"}", 1},
        {"{\"IsHitHintBarrel\": {\"a\": [1, 2, {\"b\": \"" + std::string(5000, 'y') + "\"}]}}", 1},
        // Many bad entries: the first few, then one line for the rest.
        {[] {
             std::string list = "[[9], \"x\"";
             for (int i = 0; i < 2000; ++i) list += ", 7";
             return "{\"CompletedStates\": " + list + ", 1]}";
         }(),
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        StoreText(c.text);
        GameTest::LogCapture log;
        const GameModel model = GameModel::Load();
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), c.warnings);
        // The bound holds for each entry even when the bad value is 20000 characters long.
        for (const auto& entry : log.entries) EXPECT_LT(entry.second.size(), 200u) << entry.second;
    }
}

TEST_F(GameModelTest, UnreadableTextIsKeptUnderAFreshBackupKey) {
    StoreText("{broken");
    GameModel model = GameModel::Load();
    // Copies the text to a new key and gives up the model's own copy, so a second call on this
    // model returns nothing. The text under the model's key stays, which is why the next Load
    // below finds it unreadable again.
    const std::optional<std::string> key = model.KeepUnreadableSavedText(_engine.Store());
    ASSERT_TRUE(key.has_value());
    // A reverse search limited to position 0 can match only at the start, so this tests for the
    // prefix.
    EXPECT_EQ(key->rfind(GameModel::kBackupKeyPrefix, 0), 0u);
    EXPECT_EQ(_engine.Store().GetString(*key), "{broken");
    EXPECT_FALSE(model.KeepUnreadableSavedText(_engine.Store()).has_value()) << "kept once";

    // The same wall-clock millisecond again (a repeated headless run) never overwrites a backup.
    GameModel again = GameModel::Load();
    const std::optional<std::string> second = again.KeepUnreadableSavedText(_engine.Store());
    ASSERT_TRUE(second.has_value());
    EXPECT_NE(*second, *key);
    EXPECT_EQ(_engine.Store().GetString(*key), "{broken");
}

// The argument is the number of stages in a block. With 3, stages 6 and 0 begin a block and the
// helicopter counts return to 1 and 0; stage 7 is inside one and keeps 5 and 2. The tap counters
// are cleared in each case.
TEST_F(GameModelTest, ResetForAStageRefillsTheHelicopterOnlyAtABlockStart) {
    struct Case {
        int levelIndex;
        int expectDefault;
        int expectTank;
    };
    for (const Case c : {Case{6, 1, 0}, Case{7, 5, 2}, Case{0, 1, 0}}) {
        GameModel model;
        model.LevelIndex = c.levelIndex;
        model.EnemyEscapedInHelicopterDefault = 5;
        model.EnemyEscapedInHelicopterTank = 2;
        model.CountTapArena = model.CountTapArenaMiniGame = model.CountTapParachutist = 3;
        model.Reset(3.0f);
        EXPECT_EQ(model.EnemyEscapedInHelicopterDefault, c.expectDefault) << c.levelIndex;
        EXPECT_EQ(model.EnemyEscapedInHelicopterTank, c.expectTank) << c.levelIndex;
        EXPECT_EQ(model.CountTapArena + model.CountTapArenaMiniGame + model.CountTapParachutist, 0);
    }
    GameModel model;
    model.EnemyEscapedInHelicopterTank = 4;
    model.CountTapArena = 2;
    // Without a block size the helicopter counts are set back as well.
    model.Reset();
    EXPECT_EQ(model.EnemyEscapedInHelicopterDefault, 1);
    EXPECT_EQ(model.EnemyEscapedInHelicopterTank, 0);
    EXPECT_EQ(model.CountTapArena, 0);
    EXPECT_FALSE(model.IsChanged()) << "resets do not notify";
}

// The call changes the model's field and the engine clock together; the store sees the value only
// when the model is next saved.
TEST_F(GameModelTest, TimeScaleGoesToTheEngineClockAndIsRemembered) {
    GameModel model;
    model.SetTimeScaleWithSave(0.05f);
    EXPECT_EQ(model.CurrentTimeScale, 0.05f);
    EXPECT_EQ(_engine.Clock().TimeScale(), 0.05f);
    EXPECT_FALSE(_engine.Store().HasKey("model")) << "remembered, not written";
}

TEST_F(GameModelTest, ArenaTimeCountsGameTimeSinceTheStageStarted) {
    // The cast relies on the test services running the clock from a manual source, so time moves
    // only when a test advances it.
    auto& source = static_cast<Engine::ManualTimeSource&>(_engine.Clock().Source());
    // Lets about two seconds pass before the stage starts; a result that ignored StartArenaTime
    // would then be near 4.5 and not 2.5.
    for (int i = 0; i < 20; ++i) {
        source.Advance(0.1);
        _engine.Clock().BeginFrame();
    }
    GameModel model;
    model.StartArenaTime = _engine.Clock().Time();
    for (int i = 0; i < 25; ++i) {
        source.Advance(0.1);
        _engine.Clock().BeginFrame();
    }
    // The tolerance absorbs the rounding of many added steps of 0.1.
    EXPECT_NEAR(model.GetArenaTime(), 2.5f, 1e-4f);
}
