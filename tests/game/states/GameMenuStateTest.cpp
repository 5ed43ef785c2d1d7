/*
 * Boots the main scene and checks two things: the order in which the start-up enters its states,
 * and what a press of Play reports. A probe component hooks the clock, so the first test can
 * compare log positions with the state and menu found on the first tick. The second test stores a
 * model before the boot, clicks the menu's button and reads the outcome back from the analytics
 * files.
 */
#include "game/states/GameMenuState.h"

#include "core/injection/Context.h"
#include "core/listeners/Action.h"
#include "core/states/GameStateManager.h"
#include "core/timer/Timer.h"
#include "game/GameStartBehaviour.h"
#include "game/config/GameParam.h"
#include "game/model/GameModel.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "support/GameFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using Game::Core::Action;

// Subscribes to the clock as early as a scene component can, and notes what the first TICK finds.
class FirstTickProbe : public Engine::Component {
public:
    // start is dereferenced here, so the test sets it right after adding the component, before it
    // runs any frames.
    void Start() override { start->Timer()->TICK.Add(Action<>::Of<&FirstTickProbe::OnTICK>(this)); }
    void OnTICK() {
        // The counter rises on each tick, but the snapshot below belongs to the first one and must
        // not be overwritten by a later tick.
        if (ticks++ > 0) return;
        stateAtFirstTick = start->Context()->Get<Game::States::GameStateManager>()->Current()->TypeName();
        menuUpAtFirstTick = GetGameObject().GetScene().Find("Hud/Menu")->ActiveSelf();
        Engine::Logger::Info("first TICK");
    }
    Game::GameStartBehaviour* start = nullptr;
    int ticks = 0;
    std::string stateAtFirstTick;
    bool menuUpAtFirstTick = false;
};

// A file that cannot be opened gives an empty string, so a missing spool shows up as a failed find
// in the test.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class GameMenuStateTest : public TestSupport::GameFixture {};

TEST_F(GameMenuStateTest, StartUpEntersInitialiseThenMenuAndTheFirstTickComesAfterTheMenuIsUp) {
    LoadMainScene();
    auto* probe = GetScene().CreateGameObject("Probe")->AddComponent<FirstTickProbe>();
    probe->start = GetScene().Find("Game")->GetComponent<Game::GameStartBehaviour>();
    Frames(2);

    int initialise = LogIndexOf("Change state Game.States.GameInitializeState");
    int menu = LogIndexOf("Change state Game.States.GameMenuState");
    int tick = LogIndexOf("first TICK");
    // With this index at least 0, the chained comparisons below force the other two above 0 as
    // well.
    ASSERT_GE(initialise, 0);
    EXPECT_GT(menu, initialise);
    EXPECT_GT(tick, menu);
    EXPECT_EQ(probe->stateAtFirstTick, "Game.States.GameMenuState");
    EXPECT_TRUE(probe->menuUpAtFirstTick);
    EXPECT_EQ(probe->ticks, 2);
}

// Play enters the arena at once; enable this when the arena starts up on the shipped scene.
TEST_F(GameMenuStateTest, PlayReportsTheSkinAndTheBlockOfTheSavedStage) {
    Game::GameModel saved;
    saved.LevelIndex = 7; // stage 8; three stages a block: the run starts at stage 7, block 3
    saved.PlayerSkin = Game::Config::GameParam::PlayerWomenSet;
    saved.Save();
    BootMainScene();

    GetScene().Find("Hud/Menu/Play")->GetComponent<Engine::Button>()->Click();
    const auto analytics = data.Path() / Engine::JsonLineSpool::kAnalyticsFolder;
    const std::string events = ReadAll(analytics / "product-analytics.jsonl");
    EXPECT_NE(events.find("push_button_start_7"), std::string::npos) << events;
    EXPECT_NE(events.find("girl"), std::string::npos);
    const std::string publisherLines = ReadAll(analytics / Engine::VTManager::kSpoolName);
    // Blocks begin at indices 0, 3 and 6, so index 7 lies in the third one: 7 / 3 + 1 gives level
    // 3.
    EXPECT_NE(publisherLines.find("\"game_started\",\"properties\":{\"level\":3}"), std::string::npos)
        << publisherLines;
}

} // namespace
