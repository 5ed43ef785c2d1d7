#include "MiniGameFixture.h"

#include "arena/units/UnitController.h"
#include "core/utilities/SystemRandom.h"
#include "game/config/GameConfig.h"
#include "minigame/level/PlayerPedestalStates.h"
#include "minigame/level/PlayerRoadStates.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Game::MiniGame::MiniGameEnemySpawnModule;
using Game::MiniGame::SpawnPlace;

constexpr SpawnPlace L(int index) {
    return {true, index};
}
constexpr SpawnPlace R(int index) {
    return {false, index};
}

// The generator's draws in order: the first picks the side (below 0.5: left), the second, for one
// or two enemies, the start place (times the places a side).
TEST(MiniGameSpawnLayout, EachCountStandsOnItsPlaces) {
    struct Case {
        const char* what;
        int count;
        int places;
        std::vector<double> draws;
        std::vector<SpawnPlace> expected;
    };
    const std::vector<Case> cases = {
        {"none", 0, 6, {0.2, 0.5}, {}},
        {"one at the drawn place", 1, 6, {0.2, 0.5}, {L(3)}},
        {"two from the drawn place back", 2, 6, {0.7, 0.5}, {R(3), L(1)}},
        {"two from the first place on", 2, 6, {0.2, 0.0}, {L(0), R(2)}},
        {"three from the far end", 3, 6, {0.2}, {L(5), R(3), L(1)}},
        {"four: the far end of the other side", 4, 6, {0.2}, {L(5), R(3), L(1), R(5)}},
        {"five: only four places", 5, 6, {0.7}, {R(5), L(3), R(1), L(5)}},
        // An even walk would give the first side's far end twice.
        {"four on four places: no place twice", 4, 4, {0.2}, {L(3), R(1), R(3)}},
        // The walk alone fills the count: no fifth enemy.
        {"four on eight places: four enemies", 4, 8, {0.2}, {L(7), R(5), L(3), R(1)}},
        {"no places", 3, 0, {0.2}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::size_t next = 0;
        const auto draw = [&] { return next < c.draws.size() ? c.draws[next++] : 0.0; };
        EXPECT_EQ(MiniGameEnemySpawnModule::GetSpawnPlaces(c.count, c.places, draw), c.expected);
    }
}

// The stage index seeds our own generator, so a stage lays out the same way on every machine and
// in every build: these are the layouts of the first stages.
TEST(MiniGameSpawnLayout, AStageLaysOutTheSameWayEverywhere) {
    struct Case {
        int levelIndex;
        int count;
        std::vector<SpawnPlace> expected;
    };
    for (const Case& c :
         {Case{0, 2, {L(2), R(0)}}, Case{1, 3, {R(5), L(3), R(1)}}, Case{3, 4, {L(5), R(3), L(1), R(5)}}}) {
        SCOPED_TRACE(c.levelIndex);
        Game::Utilities::SystemRandom generator(c.levelIndex);
        EXPECT_EQ(
            MiniGameEnemySpawnModule::GetSpawnPlaces(c.count, 6, [&] { return generator.NextDouble(); }),
            c.expected);
    }
}

class MiniGameSpawnTest : public MiniGameTest::MiniGameFixture {};

TEST_F(MiniGameSpawnTest, TheEnemiesStandOnTheStagesPlacesFacingTheRoad) {
    EnterMiniGame(0, 2);
    const std::vector<Game::UnitController*>& enemies = Hub().Enemies;
    ASSERT_EQ(enemies.size(), 2u);
    const char* places[] = {"Level/MiniGameSpawns/Left2", "Level/MiniGameSpawns/Right0"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(places[i]);
        const Engine::Vector3 place = GetScene().Find(places[i])->GetTransform().Position();
        EXPECT_LT(Engine::Vector3::Distance(enemies[i]->Position(), place), 0.01f);
        EXPECT_EQ(enemies[i]->Type, Game::EnemyType::Default) << "no armour before the armour tutorial";
        EXPECT_EQ(enemies[i]->View()->CurrentAnimation(), Game::AnimationType::Aiming);
    }
}

TEST_F(MiniGameSpawnTest, WithoutEnemiesTheRunIsNeverInterrupted) {
    EnterMiniGame(0, 0);
    EXPECT_TRUE(Hub().Enemies.empty());
    ASSERT_TRUE(RunUntil([this] { return PlayerIn<Game::MiniGame::Level::PlayerRunOnRoadState>(); }));
    const float speed = Hub().Player->Speed;
    EXPECT_FLOAT_EQ(speed,
                    Root().Get<Game::Config::GameConfig>()->GetValue(Game::Config::GameParam::PlayerSpeed))
        << "full speed without enemies";
    ASSERT_TRUE(RunUntil([this] { return !PlayerIn<Game::MiniGame::Level::PlayerRunOnRoadState>(); }));
    EXPECT_TRUE(PlayerIn<Game::MiniGame::Level::PlayerJumpOnPedestalState>())
        << "the run ended at the road's end";
    EXPECT_FLOAT_EQ(runtime->GetClock().TimeScale(), 1.0f);
}

} // namespace
