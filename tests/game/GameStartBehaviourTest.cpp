/*
 * Boots the shipped scene's start-up object and checks the run it builds: a context of services
 * plus a clock that raises the tick events. The fixture only loads the scene, so each test runs
 * one frame before it looks at the context or the clock. From there the tests count clock events
 * through a plain counter, switch the component off and on, and reload it, both with the tables
 * present and with them missing. Pointers taken from a run are good only for that run, since a
 * reload replaces its context, state manager and clock.
 */
#include "support/GameFixture.h"

#include "core/injection/Context.h"
#include "core/listeners/Action.h"
#include "core/states/GameStateManager.h"
#include "core/timer/Timer.h"
#include "game/GameStartBehaviour.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "platform/base/DataError.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Resources.h"
#include "support/TestFiles.h"
#include "ui/GameView.h"

using Game::Core::Action;

namespace {

// The handlers are bound to this object's address, so a subscribed counter has to stay where it
// is, and alive, for as long as its clock may still raise events.
struct TickCounter {
    int ticks = 0;
    int postTicks = 0;
    int fixedTicks = 0;
    void OnTick() { ++ticks; }
    void OnPostTick() { ++postTicks; }
    void OnFixedTick() { ++fixedTicks; }
    void SubscribeTo(Game::Core::Timer& timer) {
        timer.TICK.Add(Action<>::Of<&TickCounter::OnTick>(this));
        timer.POST_TICK.Add(Action<>::Of<&TickCounter::OnPostTick>(this));
        timer.FIXED_TICK.Add(Action<>::Of<&TickCounter::OnFixedTick>(this));
    }
};

// The shipped scene's start-up object, not yet started.
class GameStartBehaviourTest : public TestSupport::GameFixture {
protected:
    // No frame runs here, which lets a test see the component before its start-up. Both pointers
    // belong to the scene's object and stay usable across reloads.
    GameStartBehaviourTest() {
        LoadMainScene();
        Engine::GameObject* game = GetScene().Find("Game");
        start = game->GetComponent<Game::GameStartBehaviour>();
        view = game->GetComponent<Game::UI::GameView>();
    }
    Game::GameStartBehaviour* start;
    Game::UI::GameView* view;
};

TEST_F(GameStartBehaviourTest, StartUpInstallsServicesAndEntersTheInitialiseState) {
    EXPECT_EQ(start->Context(), nullptr) << "start-up waits for the engine's start";
    Frames(1);
    Injection::Context* context = start->Context();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->Get<Injection::Context>(), context);
    EXPECT_EQ(context->Get<Game::UI::GameView>(), view)
        << "components of the start-up object, under their own types";
    EXPECT_EQ(context->Get<Game::GameStartBehaviour>(), start);
    EXPECT_EQ(context->Get<Game::Core::Timer>(), start->Timer());
    EXPECT_NE(context->Get<Game::Config::GameConfig>(), nullptr)
        << "the initialise state installs the tables";
    EXPECT_NE(context->Get<Game::GameManager>(), nullptr);
    EXPECT_GE(LogIndexOf("Change state Game.States.GameInitializeState"), 0);
}

TEST_F(GameStartBehaviourTest, ClockEventsFollowTheFrameAndStopWhileDisabled) {
    Frames(1);
    TickCounter counter;
    counter.SubscribeTo(*start->Timer());
    Frames(6); // 0.1 s: five fixed steps of 0.02 s
    EXPECT_EQ(counter.ticks, 6);
    EXPECT_EQ(counter.postTicks, 6);
    EXPECT_EQ(counter.fixedTicks, 5);

    start->SetEnabled(false); // what the pause screen does
    Frames(6);
    EXPECT_EQ(counter.ticks, 6);
    EXPECT_EQ(counter.postTicks, 6);
    EXPECT_EQ(counter.fixedTicks, 5);

    start->SetEnabled(true);
    Frames(1);
    // Six ticks from before the pause plus one for this frame: the six frames spent disabled are
    // not made up afterwards.
    EXPECT_EQ(counter.ticks, 7);
}

TEST_F(GameStartBehaviourTest, ReloadBuildsANewClockAndForgetsTheOldOnesHandlers) {
    Frames(1);
    Game::Core::Timer* oldTimer = start->Timer();
    Injection::Context* oldContext = start->Context();
    auto* oldManager = oldContext->Get<Game::States::GameStateManager>();
    TickCounter counter;
    counter.SubscribeTo(*oldTimer);

    start->Reload();
    EXPECT_NE(start->Context(), oldContext);
    EXPECT_NE(start->Context()->Get<Game::States::GameStateManager>(), oldManager);
    // This has to be read before the next frame: the replaced run is only parked by the reload,
    // and the frames that follow free it.
    EXPECT_EQ(oldContext->Count(), 0u) << "the old context was disposed";
    Frames(3);
    EXPECT_EQ(counter.ticks, 0) << "a handler on the previous clock is never called again";
    EXPECT_NE(start->Timer(), oldTimer);
}

// The tables are missing for one reload: its start-up throws half-way, after the old run was
// parked for freeing and the new services were installed.
TEST_F(GameStartBehaviourTest, AFailedReloadLeavesNoRunBehindAndTheNextReloadStartsAfresh) {
    Frames(1);
    TickCounter counter;
    counter.SubscribeTo(*start->Timer());
    {
        TestSupport::TempDir empty;
        Engine::Resources noTables(empty.Path());
        // The empty folder is current only inside this block. Leaving it brings the shipped assets
        // back, which the later reload needs to find its tables.
        Engine::Resources::Scope noTablesScope(noTables);
        EXPECT_THROW(start->Reload(), Engine::DataError);
    }
    EXPECT_EQ(start->Context(), nullptr) << "nothing points at the parked run";
    EXPECT_EQ(start->Timer(), nullptr);
    Frames(3); // the parked runs are freed; with no run the frames raise nothing
    EXPECT_EQ(counter.ticks, 0);

    start->Reload();
    ASSERT_NE(start->Context(), nullptr);
    EXPECT_NE(start->Context()->Get<Game::GameManager>(), nullptr);
    // The first counter was bound to a clock that is gone, so the new clock needs its own
    // subscription.
    TickCounter after;
    after.SubscribeTo(*start->Timer());
    Frames(2);
    EXPECT_EQ(after.ticks, 2);
    start->Reload(); // and a reload after that tears the new run down as usual
    Frames(1);
}

} // namespace
