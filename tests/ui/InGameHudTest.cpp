#include "ui/InGameHudFixture.h"

#include "arena/helicopter/HelicopterController.h"
#include "game/GameStartBehaviour.h"
#include "game/states/GameMenuState.h"
#include "platform/input/KeyCode.h"
#include "platform/render/Screen.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"
#include "platform/ui/Text.h"
#include "ui/hud/EscapeEnemyHudMediator.h"
#include "ui/hud/EscapeEnemyHudView.h"
#include "ui/hud/GameHudMediator.h"
#include "ui/hud/HelicopterProgressView.h"
#include "ui/hud/PauseHudMediator.h"
#include "ui/hud/WinHudMediator.h"

#include <cmath>
#include <functional>

namespace {

using Game::UI::Hud::GameHudMediator;
using Game::UI::Hud::PauseHudMediator;
using Game::UI::Hud::WinHudMediator;

bool InMenu(Game::States::GameStateManager& states) {
    return dynamic_cast<Game::States::GameMenuState*>(states.Current()) != nullptr;
}

// The pause screen stops the clock outright and gives back the speed that ran before it: slow
// motion stays slowed, and a lesson's freeze (time scale 0, the model's scale untouched) stays frozen.
TEST_F(InGameHudTest, PauseStopsTheClockAndContinueGivesBackTheSpeedThatRan) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        float restored;
    };
    const Case cases[] = {
        {"normal play", [] {}, 1.0f},
        {"slow motion", [this] { Hub().Model.SetTimeScaleWithSave(0.05f); }, 0.05f},
        {"a lesson's freeze", [] { Engine::Clock::Current().SetTimeScale(0.0f); }, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterArena(0);
        CountTicks();
        c.arrange();
        TapOn("Hud/Game/Pause");
        ASSERT_NE(Single<PauseHudMediator>(), nullptr);
        EXPECT_FALSE(IsUp("Hud/Game"));
        EXPECT_FALSE(start->Enabled());
        EXPECT_EQ(runtime->GetClock().TimeScale(), 0.0f);

        ticks = 0;
        const float gameTime = runtime->GetClock().Time();
        Frames(30);
        EXPECT_EQ(ticks, 0) << "no clock event while paused";
        EXPECT_EQ(runtime->GetClock().Time(), gameTime);

        TapOn("Hud/Pause/Continue");
        ASSERT_NE(Single<GameHudMediator>(), nullptr);
        EXPECT_TRUE(start->Enabled());
        EXPECT_EQ(runtime->GetClock().TimeScale(), c.restored);
        Frames(1);
        EXPECT_GT(ticks, 0);
        StopCountingTicks();
    }
}

// Leaving the game on a phone pauses it as the pause button would: the window losing focus (or
// being minimised), and the back button (Escape). Only during play: the menu stays as it is.
TEST_F(InGameHudTest, FocusLossAndTheBackButtonPauseThePlay) {
    struct Case {
        const char* name;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"focus lost and regained", [this] { script.Focus(false), script.Focus(true); }},
        {"the back button", [this] { script.KeyPress(Engine::KeyCode::Escape); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterArena(1);
        Frames(1);
        CountTicks();
        c.leave();
        Frames(2);
        ASSERT_NE(Single<PauseHudMediator>(), nullptr);
        EXPECT_TRUE(IsUp("Hud/Pause"));
        ticks = 0;
        Frames(10);
        EXPECT_EQ(ticks, 0);
        EXPECT_EQ(runtime->GetClock().TimeScale(), 0.0f);
        StopCountingTicks();
        TapOn("Hud/Pause/Continue");
    }

    States().SwitchToState<Game::States::GameMenuState>();
    script.Focus(false);
    script.KeyPress(Engine::KeyCode::Escape);
    Frames(3);
    EXPECT_TRUE(InMenu(States()));
    EXPECT_TRUE(IsUp("Hud/Menu"));
    EXPECT_FALSE(IsUp("Hud/Pause"));
}

// Every button of the game, pause, win and lose screens answers a finger's tap on a small and a
// large phone, and does what it says.
TEST_F(InGameHudTest, EveryButtonOfEveryScreenAnswersATapOnBothPhoneSizes) {
    for (auto [width, height] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        runtime->GetScreen().SetSize(width, height);

        EnterArena(1);
        TapOn("Hud/Game/Pause");
        ASSERT_NE(Single<PauseHudMediator>(), nullptr);
        TapOn("Hud/Pause/Continue");
        ASSERT_NE(Single<GameHudMediator>(), nullptr);
        TapOn("Hud/Game/Pause");
        TapOn("Hud/Pause/Restart");
        ASSERT_NE(Arena(), nullptr);
        EXPECT_EQ(Hub().Model.LevelIndex, 0) << "the block starts again";
        ASSERT_NE(Single<GameHudMediator>(), nullptr);
        TapOn("Hud/Game/Pause");
        TapOn("Hud/Pause/Exit");
        EXPECT_TRUE(InMenu(States()));

        LoseAt(1);
        EXPECT_TRUE(IsUp("Hud/Win/Restart"));
        EXPECT_TRUE(IsUp("Hud/Win/Home"));
        EXPECT_FALSE(IsUp("Hud/Win/Next"));
        EXPECT_FALSE(IsUp("Hud/Win/WinPanel/Message")) << "a loss says nothing of a completed level";
        TapOn("Hud/Win/Restart");
        ASSERT_NE(Arena(), nullptr);
        EXPECT_EQ(Hub().Model.LevelIndex, 0);
        LoseAt(1);
        TapOn("Hud/Win/Home");
        EXPECT_TRUE(InMenu(States()));

        WinTheFirstBlock();
        EXPECT_TRUE(IsUp("Hud/Win/Next"));
        EXPECT_TRUE(IsUp("Hud/Win/Home"));
        EXPECT_FALSE(IsUp("Hud/Win/Restart")) << "nothing to retry after the helicopter is down";
        EXPECT_EQ(Widget("Hud/Win/WinPanel/Message").GetComponent<Engine::Text>()->GetText(),
                  "Level 1 \n Completed!");
        TapOn("Hud/Win/Next");
        ASSERT_NE(Arena(), nullptr);
        EXPECT_EQ(Hub().Model.LevelIndex, 3);
        WinTheFirstBlock();
        TapOn("Hud/Win/Home");
        EXPECT_TRUE(InMenu(States()));
    }
}

// What the pause screen's Restart and Exit, its Continue, and the win screen's Next leave behind:
// the stage, the helicopter's counts, the saved progress and what the publisher is told.
TEST_F(InGameHudTest, TheButtonsLeaveTheStageKeepTheCountsAndSaveAsTheySay) {
    struct Case {
        const char* name;
        std::function<void()> press;
        bool inMenu;
        int levelIndex;
        int savedLevelIndex; // -1: nothing saved
        int escapedDefault, escapedTank;
        std::vector<std::string> notices;
    };
    auto pauseAndPress = [this](int levelIndex, const char* button) {
        return [this, levelIndex, button] {
            EnterArena(levelIndex);
            Hub().Model.EnemyEscapedInHelicopterDefault = 5;
            Hub().Model.EnemyEscapedInHelicopterTank = 2;
            TapOn("Hud/Game/Pause");
            TapOn(button);
        };
    };
    const Case cases[] = {
        // Stage 5 is the second of the second block: a restart replays stage 4 with a fresh helicopter.
        {"pause, Restart",
         pauseAndPress(4, "Hud/Pause/Restart"),
         false,
         3,
         3,
         1,
         0,
         {"finished false", "started 2"}},
        {"pause, Exit", pauseAndPress(4, "Hud/Pause/Exit"), true, 3, 3, 5, 2, {"finished false"}},
        {"pause, Continue", pauseAndPress(4, "Hud/Pause/Continue"), false, 4, -1, 5, 2, {}},
        {"win, Next",
         [this] {
             WinTheFirstBlock();
             TapOn("Hud/Win/Next");
         },
         false,
         3,
         3,
         1,
         0,
         {"finished true", "started 2"}},
        {"lose, Home",
         [this] {
             LoseAt(1);
             TapOn("Hud/Win/Home");
         },
         true,
         1, // Home after a loss keeps the stage (the menu saves it with the skin)
         1,
         1,
         0,
         {"finished false"}}, // the loss, told when it happened
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store->DeleteKey("model");
        const std::size_t before = Notices().size();
        c.press();
        EXPECT_EQ(InMenu(States()), c.inMenu);
        EXPECT_EQ(Arena() != nullptr, !c.inMenu);
        EXPECT_EQ(Hub().Model.LevelIndex, c.levelIndex);
        EXPECT_EQ(Saved().is_null() ? -1 : Saved().value("LevelIndex", -2), c.savedLevelIndex);
        EXPECT_EQ(Hub().Model.EnemyEscapedInHelicopterDefault, c.escapedDefault);
        EXPECT_EQ(Hub().Model.EnemyEscapedInHelicopterTank, c.escapedTank);
        EXPECT_EQ(runtime->GetClock().TimeScale(), 1.0f) << "the menu and a new stage run at normal speed";
        EXPECT_EQ(NoticesSince(before), c.notices);
    }
    EXPECT_EQ(CountEvents("completed_each_level_3"), 1);
}

// The win screen waits a second of game time before it shows; left before that, it never shows.
TEST_F(InGameHudTest, AWinScreenLeftBeforeItsDelayNeverShows) {
    EnterArena(2);
    Hub().IsNextWave = false;
    Hub().FireEndGame();
    Hub().Helicopter->FireKill();
    Hub().Model.EnemyEscapedInHelicopterDefault = 0;
    Hub().FireEndGame();
    ASSERT_NE(Single<WinHudMediator>(), nullptr);
    Frames(30);
    EXPECT_FALSE(IsUp("Hud/Win")) << "half a second in";
    EnterArena(3);
    Frames(kWinScreenFrames);
    EXPECT_FALSE(IsUp("Hud/Win"));
    EXPECT_NE(Single<GameHudMediator>(), nullptr);
}

// The counter counts to the helicopter's total on every change of the model; the first look when
// it is shown never pulses, a change pulses the helicopter and the icon once (there and back,
// 0.5 s), and a second change during the pulse counts on without a second pulse.
TEST_F(InGameHudTest, TheEscapeCounterFollowsTheModelAndPulsesOncePerChange) {
    Hub().Model.EnemyEscapedInHelicopterDefault = 3;
    Hub().Model.EnemyEscapedInHelicopterTank = 1;
    EnterArena(1);
    auto* view = Widget("Hud/Escape").GetComponent<Game::UI::Hud::EscapeEnemyHudView>();
    Engine::Transform& icon = view->Icon();
    Engine::Transform& helicopter = Hub().Helicopter->HelicopterTransform();
    const Engine::Vector3 rest = helicopter.LocalScale();
    auto label = [&] {
        return Widget("Hud/Escape/Background/Count").GetComponent<Engine::Text>()->GetText();
    };

    Frames(5);
    EXPECT_EQ(icon.LocalScale().x, 1.0f) << "the first look does not pulse";
    Frames(15);
    EXPECT_EQ(view->Escaped(), 4);
    EXPECT_EQ(label(), "4");

    Hub().Model.EnemyEscapedInHelicopterTank = 2;
    Hub().Model.SetChanged();
    Frames(8);
    EXPECT_GT(icon.LocalScale().x, 1.2f) << "the icon grows";
    EXPECT_GT(helicopter.LocalScale().x, rest.x * 1.2f) << "the helicopter swallows the escapee";
    EXPECT_LT(helicopter.LocalScale().x, rest.x * 1.5f + 0.01f);
    Hub().Model.EnemyEscapedInHelicopterDefault = 4;
    Hub().Model.SetChanged();
    Frames(10);
    EXPECT_EQ(label(), "6");
    Frames(15); // past the end of the one pulse (0.5 s)
    EXPECT_EQ(icon.LocalScale().x, 1.0f);
    EXPECT_EQ(helicopter.LocalScale().x, rest.x) << "back to its own size, no second pulse";

    Hub().Model.SetChanged();
    Frames(8);
    EXPECT_EQ(icon.LocalScale().x, 1.0f) << "no change, no pulse";

    // Shown again at the left anchor (after the rocket's kill shot), the counter moves there.
    auto* huds = Root().Get<Game::Managers::HudManager>();
    huds->HideAdditional<Game::UI::Hud::EscapeEnemyHudMediator>();
    huds->ShowAdditional<Game::UI::Hud::EscapeEnemyHudMediator>(Game::UI::Hud::Position::Left);
    const Engine::Vector3 background = Widget("Hud/Escape/Background").GetTransform().Position();
    const Engine::Vector3 left = Widget("Hud/Escape/LeftPosition").GetTransform().Position();
    EXPECT_NEAR(background.x, left.x, 0.01f);
    EXPECT_NEAR(background.y, left.y, 0.01f);

    // A pulse cut short by hiding the counter leaves nothing enlarged.
    Hub().Model.EnemyEscapedInHelicopterTank = 3;
    Hub().Model.SetChanged();
    Frames(8);
    ASSERT_GT(helicopter.LocalScale().x, rest.x);
    huds->HideAdditional<Game::UI::Hud::EscapeEnemyHudMediator>();
    EXPECT_EQ(helicopter.LocalScale().x, rest.x);
    EXPECT_EQ(icon.LocalScale().x, 1.0f);
}

// The bar fills with the helicopter's flight, from empty when it lifts off to full when it is gone,
// and goes when the lose screen comes.
TEST_F(InGameHudTest, TheHelicopterBarFillsWithTheFlight) {
    EnterArena(2);
    Hub().IsNextWave = false;
    Hub().FireEndGame();
    ASSERT_TRUE(IsUp("Hud/HelicopterProgress"));
    EXPECT_FALSE(IsUp("Hud/LevelProgress"));
    auto* bar = Widget("Hud/HelicopterProgress").GetComponent<Game::UI::Hud::HelicopterProgressView>();
    Frames(1);
    EXPECT_LT(bar->SliderValue(), 0.05f);
    for (float share : {0.25f, 0.5f, 0.9f}) {
        ASSERT_TRUE(RunUntil([&] { return Hub().Helicopter->Progress() >= share; }, 60.0f));
        EXPECT_NEAR(bar->SliderValue(), Hub().Helicopter->Progress(), 0.03f) << share;
    }
    ASSERT_TRUE(RunUntil([&] { return IsUp("Hud/Win/LosePanel"); }, 30.0f)) << "the helicopter got away";
    EXPECT_GT(bar->SliderValue(), 0.97f);
    EXPECT_FALSE(IsUp("Hud/HelicopterProgress")) << "the chase is decided: nothing shows through the screen";
}

} // namespace
