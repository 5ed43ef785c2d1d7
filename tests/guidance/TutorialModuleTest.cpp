/*
 * Takes the tutorial through its lessons: a hub event starts one, time freezes and a hint appears,
 * and the player's shot releases time, removes the hint and records the lesson in the model and
 * the store. Some tests fire the events directly, others go through real taps, the pause screen or
 * the bot. The lessons already done are shared through the hub's model, so a test sets them up
 * before it enters the arena. Time scale, running lessons, hint lists and completed lessons are
 * checked side by side, because a lesson changes them together.
 */
#include "guidance/GuidanceFixture.h"

#include "arena/helicopter/HelicopterController.h"
#include "arena/units/UnitController.h"
#include "combat/props/ItemView.h"
#include "game/bot/BotEyes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Game::TutorialState;
using Game::Modules::HintModule;
using Game::Modules::HintView;
using GuidanceTest::GuidanceFixture;

class TutorialModuleTest : public GuidanceFixture {
protected:
    // A dumpster for an enemy to come out from behind.
    class Dumpster : public Game::ItemView {
    public:
        void SetStartParameters() override { _itemType = Game::ItemType::Dumpster; }
    };
    Game::ItemView* MakeDumpster() {
        Engine::GameObject* object = GetScene().CreateGameObject("Dumpster");
        object->GetTransform().SetPosition({1.0f, 0.0f, 5.0f});
        auto* item = object->AddComponent<Dumpster>();
        // Called by hand so that the item already has its kind when it is returned, without
        // waiting for a frame.
        item->SetStartParameters();
        return item;
    }

public:
    int Lessons = 0;
    // Public because the test bodies are derived classes, and C++ does not let them form a pointer
    // to a protected member through the base class name.
    void CountLesson(Game::UnitController*) { ++Lessons; }
};

TEST_F(TutorialModuleTest, AFreshPlayersFirstStageWaitsForTheTapAndTheNextRunDoesNotTeachItAgain) {
    FreshPlayer();
    EnterArena(0);
    ASSERT_TRUE(RunUntil([this] { return !Tutorial().RunningStates().empty(); }))
        << "the first runner's start shows the first lesson";
    EXPECT_EQ(Tutorial().RunningStates().front(), TutorialState::FirstEnemyTap);
    EXPECT_EQ(TimeScale(), 0.0f);
    ASSERT_FALSE(Hints().UnitHints().empty());
    EXPECT_EQ(Hints().UnitHints().front()->Title(), HintModule::kUnitKillTitle);

    Game::UnitController* runner = Hub().Enemies.front();
    const Engine::Vector3 at = runner->Position();
    // Taken while the scale is 0, so the exact float comparison after 180 frames holds: a frozen
    // clock adds nothing.
    const float frozenAt = runtime->GetClock().Time();
    Frames(180);
    EXPECT_EQ(runtime->GetClock().Time(), frozenAt) << "time stands still until the player acts";
    EXPECT_EQ(runner->Position(), at);
    EXPECT_FALSE(Completed(TutorialState::FirstEnemyTap));

    // The bot's eyes supply the screen point at which the runner can be seen, so the tap lands on
    // the enemy and is not just a press somewhere on the field.
    Game::Bot::BotEyes eyes(GetScene());
    std::vector<Game::Bot::Sighting> sightings;
    eyes.LookAtField(sightings);
    ASSERT_FALSE(sightings.empty()) << "the runner is in sight";
    Tap(sightings.front().screen);
    EXPECT_EQ(TimeScale(), 1.0f) << "the shot answers the lesson";
    EXPECT_TRUE(Hints().UnitHints().empty());
    EXPECT_TRUE(Completed(TutorialState::FirstEnemyTap));
    EXPECT_TRUE(SavedCompleted(TutorialState::FirstEnemyTap)) << "kept in the store";

    // The next run reads what the store kept.
    Hub().Model.CompletedStates = Game::GameModel::Load().CompletedStates;
    // The completed lessons come from the store and the index is put back to 0 before the new
    // state is made, so the first stage starts over with the lesson already known.
    Hub().Model.LevelIndex = 0;
    States().SwitchToState(std::make_unique<Game::States::GamePlayState>());
    Hub().FIRST_ENEMY_TAP.Add(
        Game::Core::Action<Game::UnitController*>::Of<&TutorialModuleTest::CountLesson>(this));
    bool frozen = false;
    RunUntil([&] {
        // Latched at every poll, so a freeze that begins and ends before the loop is over still
        // counts.
        frozen = frozen || TimeScale() == 0.0f || !Hints().UnitHints().empty();
        // Both conditions are needed: a runner must have raised the lesson's event, and the game
        // clock must have moved past one second. The result of RunUntil is not used; a run without
        // the event is caught by the check on Lessons.
        return Lessons > 0 && runtime->GetClock().Time() > 1.0f;
    });
    // Built from the same method and object as the action added above, so the hub does not go on
    // calling this test object.
    Hub().FIRST_ENEMY_TAP.Remove(
        Game::Core::Action<Game::UnitController*>::Of<&TutorialModuleTest::CountLesson>(this));
    EXPECT_GT(Lessons, 0) << "a runner started its run";
    EXPECT_FALSE(frozen) << "the lesson is not shown again";
    EXPECT_TRUE(Tutorial().RunningStates().empty());
}

// Each lesson: its event freezes time and shows its hint; the answer releases time, removes the
// hint and records the lesson; the same event later only goes by.
TEST_F(TutorialModuleTest, EachLessonIsTaughtOnceWithTheFreezeAndItsRelease) {
    struct Case {
        TutorialState state;
        std::function<void()> raise;
        std::function<const std::vector<HintView*>&()> hints;
        std::string_view title;
    };
    // The table's lambda captures this variable by reference, as the dumpster is made anew inside
    // the loop, long after the table was built.
    Game::ItemView* dumpster = nullptr;
    // Looks up the front enemy at the moment of the call, since each case enters its own stage
    // with its own enemies.
    auto enemy = [this] { return Hub().Enemies.front(); };
    const std::vector<Case> cases = {
        {TutorialState::FirstEnemyTap,
         [&] { Hub().FireFirstEnemyTap(enemy()); }, [&]() -> const auto& {return Hints().UnitHints();
}
, HintModule::kUnitKillTitle
} // namespace
, {TutorialState::FirstArmorEnemyTap,
   [&] { Hub().FireFirstArmorEnemyTap(enemy()); }, [&]() -> const auto& {return Hints().UnitHints();
}
, HintModule::kArmorUnitKillTitle
}
, {TutorialState::FirstParachutistTap,
   [&] { Hub().FireFirstParachutistEnemyTap(enemy()); }, [&]() -> const auto& {return Hints().UnitHints();
}
, HintModule::kUnitKillTitle
}
, {TutorialState::FirstHideEnemyTap,
   [&] { Hub().FireFirstHideEnemyTap(dumpster); }, [&]() -> const auto& {return Hints().CardBoxHints();
}
, HintModule::kContainerTitle
}
, {TutorialState::FirstHelicopter, [&] { Hub().FireFirstHelicopterTap(Hub().Helicopter); },
   [&]() -> const auto& {return Hints().HelicopterHints();
}
, HintModule::kHelicopterTitle
}
,
}
;
for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    // The other lessons are marked as done before the stage is entered, so that an event from the
    // stage itself cannot start one of them and add a second hint.
    OnlyLessonLeft(c.state);
    EnterWithWave();
    dumpster = MakeDumpster();

    c.raise();
    EXPECT_EQ(TimeScale(), 0.0f);
    ASSERT_EQ(Tutorial().RunningStates(), std::vector<TutorialState>{c.state});
    ASSERT_EQ(c.hints().size(), 1u);
    EXPECT_EQ(c.hints().front()->Title(), c.title);
    // The event comes twice while the lesson is running, and the list must still hold the one
    // hint.
    if (c.state == TutorialState::FirstParachutistTap) {
        c.raise();
        EXPECT_EQ(c.hints().size(), 1u) << "a second parachutist gets no hint while the lesson runs";
    }

    Hub().FireTutorialComplete(); // the player's shot
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_TRUE(c.hints().empty());
    EXPECT_TRUE(Completed(c.state));
    EXPECT_TRUE(SavedCompleted(c.state));

    // The event is raised again after the answer. Time must keep running, and neither a hint nor a
    // running lesson may appear.
    c.raise();
    EXPECT_EQ(TimeScale(), 1.0f) << "taught once";
    EXPECT_TRUE(c.hints().empty());
    EXPECT_TRUE(Tutorial().RunningStates().empty());
    // The next case makes a dumpster of its own, so this one is taken out of the scene first.
    GetScene().Destroy(&dumpster->GetGameObject());
}
}

TEST_F(TutorialModuleTest, ALessonWaitsUntilThePlayersShotIsOver) {
    OnlyLessonLeft(TutorialState::FirstEnemyTap);
    EnterWithWave();
    Game::Bot::BotEyes eyes(GetScene());
    std::vector<Game::Bot::Sighting> sightings;
    // Waits until an enemy can be seen, so the shot and the lesson below happen with a target in
    // view.
    ASSERT_TRUE(RunUntil([&] {
        eyes.LookAtField(sightings);
        return !sightings.empty();
    }));
    script.Tap(OffUi()); // a shot into the street: the player is busy for a moment
    Frames(1);
    // The event arrives while the shot is still going on. The lesson is held back and not dropped:
    // time runs on for now, and the lesson appears within the 2 seconds allowed below.
    Hub().FireFirstEnemyTap(Hub().Enemies.front());
    EXPECT_EQ(TimeScale(), 1.0f) << "no freeze in the middle of a shot";
    ASSERT_TRUE(RunUntil([this] { return !Tutorial().RunningStates().empty(); }, 2.0f));
    EXPECT_EQ(TimeScale(), 0.0f);
    // A freeze in the middle of the shot could leave the player unable to fire, so the tap has to
    // be accepted as the answer once the lesson shows.
    Tap(OffUi());
    EXPECT_TRUE(Completed(TutorialState::FirstEnemyTap)) << "the player can answer";
}

// Through the real pause and Continue buttons: the pause takes the lesson's hints away; when play
// goes on the lesson still holds the game and shows its hint again, and only a press after that
// answers it.
TEST_F(TutorialModuleTest, PausingDuringALessonKeepsItUntilThePlayerAnswersAfterContinue) {
    // This lesson also puts its hint in the unit list, which is what the checks before, during and
    // after the pause look at.
    OnlyLessonLeft(TutorialState::FirstMiniGameEnemyTap);
    EnterWithWave();
    Hub().FireFirstMiniGameEnemyTap(Hub().Enemies.front());
    ASSERT_EQ(Hints().UnitHints().size(), 1u);

    Tap(ScreenCenter(*GetScene().Find("Hud/Game/Pause")));
    ASSERT_FALSE(start->Enabled()) << "the pause screen is up";
    EXPECT_TRUE(Hints().UnitHints().empty());
    // The frames that follow give a wrongly accepted press time to take effect before the lesson
    // is checked.
    Tap({270.0f, 600.0f});
    Frames(3);
    EXPECT_FALSE(Completed(TutorialState::FirstMiniGameEnemyTap)) << "a press under the pause is no answer";

    Tap(ScreenCenter(*GetScene().Find("Hud/Pause/Continue")));
    ASSERT_TRUE(start->Enabled()) << "play goes on";
    EXPECT_EQ(TimeScale(), 0.0f) << "the lesson still holds the game";
    EXPECT_EQ(Hints().UnitHints().size(), 1u) << "and shows its hint again";
    EXPECT_FALSE(Completed(TutorialState::FirstMiniGameEnemyTap)) << "Continue's own tap is no answer";
    // Half a second more at 60 frames a second, to see that the freeze lasts and the tap on
    // Continue does not answer the lesson late.
    Frames(30);
    EXPECT_EQ(TimeScale(), 0.0f);

    // A point off the UI, because a press on a UI element would not count as a tap on the game.
    Tap(OffUi());
    EXPECT_TRUE(Completed(TutorialState::FirstMiniGameEnemyTap));
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_TRUE(Hints().UnitHints().empty());
}

TEST_F(TutorialModuleTest, ALessonNotAnsweredBeforeTheStageEndsComesAgain) {
    OnlyLessonLeft(TutorialState::FirstEnemyTap);
    EnterWithWave();
    Hub().FireFirstEnemyTap(Hub().Enemies.front());
    ASSERT_FALSE(Tutorial().RunningStates().empty());
    // Entering again without an answer replaces the stage while the lesson is running. The lesson
    // must not be recorded as done by that.
    EnterWithWave(); // a restart
    EXPECT_FALSE(Completed(TutorialState::FirstEnemyTap));
    Hub().FireFirstEnemyTap(Hub().Enemies.front());
    EXPECT_EQ(TimeScale(), 0.0f);
    // Exactly one entry: the lesson left running in the stage before must not be carried into this
    // one.
    EXPECT_EQ(Tutorial().RunningStates(), std::vector<TutorialState>{TutorialState::FirstEnemyTap});
}

} // namespace

namespace {

// The bot as a fresh player: it follows the first lesson's hint with a tap and plays on.
TEST_F(TutorialModuleTest, TheBotFollowsTheFirstLessonAndClearsTheStage) {
    // The lessons have to be untaught before the bot starts, or there would be no first hint for
    // it to follow.
    FreshPlayer();
    Game::Bot::BotSettings settings;
    settings.skill = 1.0f;
    Game::Bot::BotRun& run = StartBot(settings, 1);
    ASSERT_TRUE(PlayStages(kStageSeconds));
    // The first report belongs to the first stage. Clearing it also shows that the bot's own tap
    // released the freeze, since time would otherwise have stood still.
    EXPECT_EQ(run.Reports().front().result, "cleared");
    EXPECT_TRUE(Completed(TutorialState::FirstEnemyTap));
    EXPECT_TRUE(SavedCompleted(TutorialState::FirstEnemyTap));
}

} // namespace
