/*
 * Runs the real initialise state against a temporary data folder and checks what it leaves in the
 * context, the settings store and the log. A test prepares the store, builds a Root and calls
 * Start, which loads the tables and the model, sets up the hub, saves and moves on to the menu in
 * one call. The engine services must exist before the Root, which takes its data folder from them.
 * A second Root or a reopened store stands for the next run of the game.
 */
#include "game/states/GameInitializeState.h"

#include "analytics/AnalyticManager.h"
#include "core/injection/Context.h"
#include "core/injection/Injector.h"
#include "core/lifetime/DeferredDelete.h"
#include "core/states/GameStateManager.h"
#include "core/timer/Timer.h"
#include "game/GameExtension.h"
#include "game/config/GameConfig.h"
#include "game/config/TableError.h"
#include "game/manager/GameManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/JsonLineSpool.h"
#include "platform/services/VTManager.h"
#include "platform/storage/DataDirectory.h"
#include "support/MainScene.h"

#include "../GameTestUtil.h"

#include <gtest/gtest.h>

#include <limits>

using Game::GameManager;
using Game::GameModel;
using Game::States::GameInitializeState;

namespace {

// The root context as start-up builds it before the initialise state: the game's services, the
// shipped scene's start-up object and a clock. Nothing runs frames, so the scene never starts itself.
struct Root {
    Game::Core::DeferredDelete deferred;
    Game::Core::DeferredDelete::Scope deferredScope{deferred};
    Engine::Scene scene;
    Engine::Scene::Scope sceneScope{scene};
    // The path is read from the current data directory during construction, so a Root built before
    // the engine services would not use the test's folder.
    Engine::VTManager publisher{Engine::DataDirectory::Current().Path() /
                                Engine::JsonLineSpool::kAnalyticsFolder};
    Engine::VTManager::Scope publisherScope{publisher};
    Injection::Context context;
    std::vector<std::shared_ptr<void>> services;
    Game::Core::Timer timer;
    // References have to be bound in the initialiser list, and members are initialised in the
    // order they are declared. This one comes first because binding it runs Extend, which puts
    // into the context the analytics manager that the next one looks up.
    Game::States::GameStateManager& stateManager;
    Game::Managers::Analytic::AnalyticManager& analytics;

    Root()
        : stateManager(Extend(context, services)),
          analytics(*context.Get<Game::Managers::Analytic::AnalyticManager>()) {
        TestSupport::LoadMainScene(scene);
        // The context receives bare pointers; the components stay owned by their scene object.
        for (const auto& component : scene.Find("Game")->Components()) context.Install(component.get());
        context.Install(&timer);
        context.ApplyInstall();
    }
    // The state manager is disposed while the context is still filled, then the context itself.
    // The flush comes last so that it also frees what those two steps parked, before the members
    // go.
    ~Root() {
        stateManager.Dispose();
        context.Dispose();
        deferred.Flush();
    }
    // Static because it runs while the Root is only partly built; it may touch nothing but the
    // context and the list it is given.
    static Game::States::GameStateManager& Extend(Injection::Context& context,
                                                  std::vector<std::shared_ptr<void>>& services) {
        Game::GameExtension().Extend(context, services);
        return *context.Get<Game::States::GameStateManager>();
    }
    void Start() { stateManager.SwitchToState<GameInitializeState>(); }
    GameManager* Hub() { return context.Get<GameManager>(); }
};

nlohmann::ordered_json SavedModel(Engine::SettingsStore& store) {
    // A missing save reads as JSON null instead of failing in the parser.
    return nlohmann::ordered_json::parse(store.GetString(GameModel::kKey).value_or("null"));
}

} // namespace

TEST(GameInitializeState, AFreshStartInstallsTheTablesAndTheHubAndSavesTheModel) {
    GameTest::TempDir dir;
    GameTest::EngineServices engine(dir.Path());
    Root root;
    root.Start();

    auto* config = root.context.Get<Game::Config::GameConfig>();
    ASSERT_NE(config, nullptr);
    EXPECT_GE(config->GetMaxLevelsCount(), 30);
    ASSERT_NE(root.Hub(), nullptr);
    EXPECT_EQ(root.analytics.BackEndCount(), 4u);
    EXPECT_EQ(root.stateManager.Current()->TypeName(), "Game.States.GameMenuState")
        << "the initialise state hands over to the menu at once";

    const auto saved = SavedModel(engine.Store());
    std::vector<std::string> keys;
    for (const auto& item : saved.items()) keys.push_back(item.key());
    EXPECT_EQ(keys.size(), 16u);
    EXPECT_EQ(keys.front(), "EnemyEscapedInHelicopterDefault");
    EXPECT_EQ(keys.back(), "IsChanged");
    // A default model has 0 here, so the 1 shows that the model was reset for its first stage
    // before it was saved.
    EXPECT_EQ(saved["EnemyEscapedInHelicopterDefault"], 1);
    EXPECT_EQ(saved["EnemyEscapedInHelicopterTank"], 0);
    EXPECT_EQ(saved["LevelIndex"], 0);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "analytics" / "session-recording.jsonl"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "analytics" / "product-analytics.jsonl"));
}

// The run begins at blockSize * (stage / blockSize) in whole numbers: 3 * (7 / 3) = 6. Stage 6
// opens a block, so the tank count of 3 goes back to 0, while skin and tutorial progress carry
// over.
TEST(GameInitializeState, ARunStartsAtTheFirstStageOfTheSavedBlockAndTheNextRunReadsIt) {
    GameTest::TempDir dir;
    GameTest::EngineServices engine(dir.Path());
    GameModel previous;
    previous.LevelIndex = 7;
    previous.EnemyEscapedInHelicopterTank = 3;
    previous.PlayerSkin = Game::Config::GameParam::PlayerWomenSet;
    previous.CompletedStates = {Game::TutorialState::FirstEnemyTap};
    previous.Save();
    {
        // The inner scope tears the first run down completely before the store is reopened for the
        // second.
        Root first;
        first.Start();
        EXPECT_EQ(first.Hub()->Model.LevelIndex, 6)
            << "three stages a block: stage 8 starts the run at stage 7";
        EXPECT_EQ(first.Hub()->Model.EnemyEscapedInHelicopterTank, 0);
    }
    engine.ReopenStore();
    Root second;
    second.Start();
    const GameModel& model = second.Hub()->Model;
    EXPECT_EQ(model.LevelIndex, 6);
    EXPECT_EQ(model.PlayerSkin, Game::Config::GameParam::PlayerWomenSet);
    EXPECT_EQ(model.CompletedStates, std::vector{Game::TutorialState::FirstEnemyTap});
}

TEST(GameInitializeState, AnUnreadableSaveIsKeptUnderABackupKeyBeforeItIsOverwritten) {
    GameTest::TempDir dir;
    GameTest::EngineServices engine(dir.Path());
    // The text breaks off after a valid stage, so the whole of it is unreadable and stage 4 is not
    // recovered.
    engine.Store().SetString(GameModel::kKey, "{\"LevelIndex\": 4, oops");
    engine.Store().Flush();
    GameTest::LogCapture log;
    Root root;
    root.Start();
    EXPECT_EQ(log.Count(Engine::LogLevel::Exception), 1);

    // The backup has to be found in a newly opened store, not just in the one the start wrote to.
    engine.ReopenStore();
    std::vector<std::string> backups;
    for (const std::string& key : engine.Store().Keys())
        if (key.rfind(GameModel::kBackupKeyPrefix, 0) == 0) backups.push_back(key);
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(engine.Store().GetString(backups.front()), "{\"LevelIndex\": 4, oops");
    // The model's own key now holds the new default model, so the backup is the one place the old
    // text survives.
    EXPECT_EQ(SavedModel(engine.Store())["LevelIndex"], 0);
}

// A partly readable save is backed up like a broken one, because the start's own save would
// otherwise replace the value that could not be read.
TEST(GameInitializeState, ASaveNotReadInFullIsKeptBeforeTheStartSavesOverIt) {
    struct Case {
        std::string text;
        int expectSkin;
    };
    // In the first case only the stage is bad, so skin 4 is kept. In the second the nesting gets
    // the whole text refused, so the skin is the default 3 although a readable 4 stands in front.
    const Case cases[] = {
        {R"({"LevelIndex": "7", "PlayerSkin": 4, "CompletedStates": [0]})", 4},
        {"{\"PlayerSkin\": 4, \"LevelIndex\": " + std::string(10000, '[') + std::string(10000, ']') + "}", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        GameTest::TempDir dir;
        GameTest::EngineServices engine(dir.Path());
        engine.Store().SetString(GameModel::kKey, c.text);
        engine.Store().Flush();
        {
            Root root;
            root.Start();
        }
        engine.ReopenStore();
        std::vector<std::string> backups;
        for (const std::string& key : engine.Store().Keys())
            if (key.rfind(GameModel::kBackupKeyPrefix, 0) == 0) backups.push_back(key);
        // Exactly one backup: a single start must not store the same text twice.
        ASSERT_EQ(backups.size(), 1u);
        EXPECT_EQ(engine.Store().GetString(backups.front()), c.text);
        EXPECT_EQ(SavedModel(engine.Store())["LevelIndex"], 0);
        EXPECT_EQ(SavedModel(engine.Store())["PlayerSkin"], c.expectSkin) << "what was readable goes on";
    }
}

TEST(GameInitializeState, ASavedStagePastTheLevelTableStartsTheLastBlock) {
    GameTest::TempDir dir;
    GameTest::EngineServices engine(dir.Path());
    int levels = 0;
    int blockSize = 0;
    {
        // A first run reads the level count and the block size from the shipped tables, so the
        // cases below still fit when the tables change. The model it saves is overwritten by each
        // case.
        Root probe;
        probe.Start();
        auto* config = probe.context.Get<Game::Config::GameConfig>();
        levels = config->GetMaxLevelsCount();
        blockSize = static_cast<int>(config->GetValue(Game::Config::GameParam::MaxLevelProgressCount));
    }
    // With more levels than one block holds, the last block starts above 0, so a stage that merely
    // fell back to the default cannot pass for the expected one.
    ASSERT_GT(levels, blockSize);
    // Whole-number division finds the start of the block with the last level: 31 levels in blocks
    // of 3 give 3 * (30 / 3) = 30, and 30 levels give 3 * (29 / 3) = 27.
    const int lastBlock = blockSize * ((levels - 1) / blockSize);
    struct Case {
        int saved;
        int expected;
        int warnings;
    };
    // The highest valid index, levels - 1, gives no warning; levels itself is the first one past
    // the table. The largest int shows that the limit also holds where adding to the stage would
    // overflow.
    const Case cases[] = {
        {levels - 1, lastBlock, 0},
        {levels, lastBlock, 1},
        {levels + blockSize + 1, lastBlock, 1},
        {std::numeric_limits<int>::max(), lastBlock, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        // The cases share one store, so this save replaces what the previous start left there.
        GameModel saved;
        saved.LevelIndex = c.saved;
        saved.Save();
        GameTest::LogCapture log;
        Root root;
        root.Start();
        EXPECT_EQ(root.Hub()->Model.LevelIndex, c.expected);
        EXPECT_EQ(SavedModel(engine.Store())["LevelIndex"], c.expected);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), c.warnings) << log.All();
        // The warning has to name the stage as it was saved, not the one the run starts at.
        if (c.warnings > 0)
            EXPECT_NE(log.All().find(std::to_string(c.saved)), std::string::npos) << log.All();
    }
}

TEST(GameInitializeState, ABadTableStopsTheStartWithATableError) {
    GameTest::TempDir dir;
    GameTest::EngineServices engine(dir.Path());
    Root root; // the scene comes from the shipped assets, the tables from these
    GameTest::TempDir assets;
    std::filesystem::create_directories(assets.Path() / "config");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before Start reads it. The value 0 is no usable block size, as the stage is divided by it.
    std::ofstream(assets.Path() / "config" / "Parameter.json")
        << GameTest::ValueRange({{"MaxLevelProgressCount"}, {"0"}});
    std::ofstream(assets.Path() / "config" / "Level.json") << GameTest::ValueRange({GameTest::LevelRow()});
    Engine::Resources resources(assets.Path());
    // From here on resources come from the temporary folder. The Root has already loaded its
    // scene, so only the tables are affected.
    Engine::Resources::Scope scope(resources);
    // The exception passes through the state manager to the caller.
    EXPECT_THROW(root.Start(), Game::Config::TableError);
    // The tables are checked before the hub is installed and before the model is saved, so a
    // failed start leaves the player's save as it was.
    EXPECT_FALSE(root.context.Has<GameManager>());
    EXPECT_FALSE(engine.Store().HasKey(GameModel::kKey));
}
