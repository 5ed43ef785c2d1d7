// A kill while the model is being saved leaves one of the saved models, whole.
#include "game/model/GameModel.h"

#include "../GameTestUtil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using Game::GameModel;

namespace {

// Runs in the forked child until it is killed. The tap count and the number of states are computed
// from the stage, so a file mixed from two saves breaks the relation: stage 10 goes with 70 taps
// and 4 states.
[[noreturn]] void SaveModelsForever(const std::filesystem::path& dataDir) {
    GameTest::EngineServices engine(dataDir);
    GameModel model = GameModel::Load();
    // Each child counts on from the stage it loaded, so the stage grows across rounds and the
    // parent can refuse a step back.
    for (int next = model.LevelIndex + 1;; ++next) {
        model.LevelIndex = next;
        model.CountTapArena = next * 7;
        model.CompletedStates.assign(next % 6, Game::TutorialState::FirstHelicopter);
        model.Save();
    }
}

} // namespace

TEST(GameModelDurability, AKillWhileSavingLeavesOneOfTheSavedModels) {
    GameTest::TempDir dir;
    std::mt19937 random(7);
    int lastSeen = 0;
    int rounds = 0;
    // Ends once stage 300 was seen, after 10 rounds at least and 200 at most.
    while ((lastSeen < 300 && rounds < 200) || rounds < 10) {
        ++rounds;
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) SaveModelsForever(dir.Path());
        std::this_thread::sleep_for(std::chrono::microseconds(1000 + random() % 30000));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        // The child is reaped before the folder is opened here, so it can no longer write while
        // the parent loads.
        ASSERT_EQ(waitpid(child, &status, 0), child);

        GameTest::LogCapture log;
        GameTest::EngineServices engine(dir.Path());
        const GameModel model = GameModel::Load();
        ASSERT_TRUE(log.entries.empty()) << "round " << rounds << ": " << log.entries.front().second;
        ASSERT_GE(model.LevelIndex, lastSeen);
        ASSERT_EQ(model.CountTapArena, model.LevelIndex * 7) << "round " << rounds;
        ASSERT_EQ(model.CompletedStates.size(), static_cast<size_t>(model.LevelIndex % 6))
            << "round " << rounds;
        lastSeen = model.LevelIndex;
    }
    EXPECT_GE(lastSeen, 300);
}
