// The tables the game ships load and make a playable ramp.
#include "game/config/GameConfig.h"
#include "game/config/SkinSet.h"

#include "../GameTestUtil.h"

#include <gtest/gtest.h>

using Game::Config::GameConfig;
using Game::Config::GameParam;

namespace {

// Cover enemies count like plain and armoured ones, so a wave made of cover enemies alone is still
// above 0.
int Enemies(const Game::Modules::Wave& w) {
    return w.CountOnWave + w.CountArmorInWave + w.CountCoverBillBoards + w.CountCoverCardBoxes +
           w.CountCoverBarrels;
}

class ShippedTables : public testing::Test {
protected:
    // _resources is declared before _scope, so it is built first and destroyed last and is there
    // for as long as the scope is. GameConfig::Load takes no argument; the scope is what points it
    // at the shipped assets.
    ShippedTables() : _resources(GameTest::AssetsRoot()), _scope(_resources) {}
    Engine::Resources _resources;
    Engine::Resources::Scope _scope;
};

} // namespace

TEST_F(ShippedTables, NameEveryParameterWithAValueOfItsKind) {
    // Must exist before Load runs, or warnings logged during loading would be missed.
    GameTest::LogCapture log;
    const GameConfig config = GameConfig::Load();
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
    // Walks the parameters by number from 0 to kGameParamCount - 1, which relies on the enum
    // having no gaps.
    for (int i = 0; i < Game::Config::kGameParamCount; ++i)
        EXPECT_TRUE(config.HasParameter(static_cast<GameParam>(i)))
            << Game::Config::GameParamName(GameParam(i));
    EXPECT_EQ(config.GetValue(GameParam::MaxLevelProgressCount), 3.0f);
    const Engine::Vector3 force = config.GetV3Value(GameParam::BazookaExplosionForce);
    EXPECT_GT(force.x, 0.0f);
    EXPECT_GT(force.y, 0.0f);
    for (GameParam skin : {GameParam::PlayerMenSet, GameParam::PlayerWomenSet}) {
        Game::Config::SkinSet set;
        // Stops the test when the text does not parse, as set.Item would then mean nothing.
        ASSERT_TRUE(Game::Config::SkinSet::TryParse(config.GetStringValue(skin), &set));
        EXPECT_EQ(set.Item, 3) << "the player starts with the sniper rifle";
    }
    EXPECT_NE(config.GetStringValue(GameParam::PlayerMenSet),
              config.GetStringValue(GameParam::PlayerWomenSet));
}

TEST_F(ShippedTables, RampUpOverAtLeastThirtyStages) {
    const GameConfig config = GameConfig::Load();
    const int count = config.GetMaxLevelsCount();
    // Checked with ASSERT because the code below reads stage count - 1 and splits the stages into
    // blocks of 3.
    ASSERT_GE(count, 30);
    ASSERT_EQ(count % 3, 0) << "whole progress blocks";
    auto total = [&](int i) {
        const auto level = config.GetLevel(i);
        return Enemies(level.Wave1) + Enemies(level.Wave2) + Enemies(level.Wave3);
    };
    auto armour = [&](int i) {
        const auto l = config.GetLevel(i);
        return l.Wave1.CountArmorInWave + l.Wave2.CountArmorInWave + l.Wave3.CountArmorInWave;
    };
    // Block by block, never easier than the block before.
    for (int block = 1; block < count / 3; ++block) {
        for (int k = 0; k < 3; ++k) {
            // Sets a stage against the same place one block earlier: block 2 with k 1 compares
            // index 7 with index 4. Stages inside one block are not compared with each other, so
            // an easier stage may follow a harder one there.
            const int now = block * 3 + k, before = (block - 1) * 3 + k;
            EXPECT_GE(total(now), total(before)) << "stage " << now + 1;
            EXPECT_GE(armour(now), armour(before)) << "stage " << now + 1;
            EXPECT_GE(config.GetLevel(now).Wave1.Speed, config.GetLevel(before).Wave1.Speed)
                << "stage " << now + 1;
            // The delay runs the other way from speed: a shorter one brings enemies faster, so it
            // may stay or fall but not grow.
            EXPECT_LE(config.GetLevel(now).Wave1.SpawnDelay, config.GetLevel(before).Wave1.SpawnDelay);
        }
    }
    // Strictly more than four times: a first stage of 10 enemies needs a last one of at least 41.
    EXPECT_GT(total(count - 1), 4 * total(0));
    EXPECT_EQ(armour(0), 0) << "the first stage teaches the plain tap";
    EXPECT_GT(armour(count - 1), 0);
    const auto last = config.GetLevel(count - 1);
    EXPECT_GT(Enemies(last.Wave3), 0);
    EXPECT_GT(last.MaxCountBarrels + last.MaxCountBillBoard + last.MaxCountBoxes, 0);
    for (int i = 0; i < count; ++i) {
        EXPECT_GT(config.GetLevel(i).LandingSpeed, 0.0f);
        EXPECT_GT(config.GetLevel(i).MiniGameCountEnemy, 0);
    }
}
