/*
 * Steps a Timer by hand through Update, LateUpdate and FixedUpdate and checks its time values and
 * the events it raises. A manual clock is moved on with Frame before an Update, and handlers bound
 * to a Journal record which events fired and in what order. The clock fixture has to exist before
 * the Timer, which reads the counter when it is made.
 */
#include "core/timer/Timer.h"

#include "platform/time/Clock.h"
#include "support/ManualClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Game::Core::Action;
using Game::Core::Timer;

using ClockFixture = TestSupport::ManualClock;

struct Journal {
    std::vector<std::string> entries;
    void OnTick() { entries.push_back("tick"); }
    void OnSecond() { entries.push_back("second"); }
    void OnPost() { entries.push_back("post"); }
    void OnFixed() { entries.push_back("fixed"); }
};

TEST(Timer, UpdateAdvancesByTheSystemCounterScaledByItsOwnScale) {
    ClockFixture f;
    f.Frame(2.0);
    Timer timer; // reads the counter now: 2 s
    f.Frame(0.5);
    timer.Update();
    EXPECT_FLOAT_EQ(timer.DeltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(timer.Time(), 0.5f);
    // From here the 0.25 s frame counts double: DeltaTime is 0.5 and Time 0.5 + 0.5 = 1.0, while
    // the unscaled time grows by the plain 0.25 to 0.75.
    timer.SetTimeScale(2.0f);
    f.Frame(0.25);
    timer.Update();
    EXPECT_FLOAT_EQ(timer.DeltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(timer.Time(), 1.0f);
    EXPECT_FLOAT_EQ(timer.UnscaladeTime(), 0.75f);

    // A negative scale is stored as 0, so time can stop but not run backwards.
    timer.SetTimeScale(-1.0f);
    EXPECT_EQ(timer.TimeScale(), 0.0f);
}

TEST(Timer, OneSecondTickFollowsTickWhenTheWholeSecondChanges) {
    struct Case {
        double from;
        double to;
        int seconds;
    };
    // The whole second goes 4 to 5, stays 5, jumps 5 to 9 and stays 0. The jump over several
    // seconds still raises one event, not four.
    const Case cases[] = {{4.98, 5.01, 1}, {5.01, 5.99, 0}, {5.5, 9.2, 1}, {0.0, 0.016, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        ClockFixture f;
        f.Frame(c.from);
        // Made at c.from, so in the first case its own Time() only goes from 0 to 0.03. The second
        // that changes is therefore the clock's, not one counted from the Timer's start.
        Timer timer;
        Journal journal;
        timer.TICK.Add(Action<>::Of<&Journal::OnTick>(&journal));
        timer.ONE_SECOND_TICK.Add(Action<>::Of<&Journal::OnSecond>(&journal));
        f.Frame(c.to - c.from);
        timer.Update();
        std::vector<std::string> expected{"tick"};
        if (c.seconds) expected.push_back("second");
        EXPECT_EQ(journal.entries, expected);
    }
}

TEST(Timer, EachCallBackRaisesOnlyItsOwnEvent) {
    ClockFixture f;
    Timer timer;
    Journal journal;
    timer.TICK.Add(Action<>::Of<&Journal::OnTick>(&journal));
    timer.POST_TICK.Add(Action<>::Of<&Journal::OnPost>(&journal));
    timer.FIXED_TICK.Add(Action<>::Of<&Journal::OnFixed>(&journal));
    timer.FixedUpdate();
    timer.FixedUpdate();
    f.Frame(0.016);
    timer.Update();
    timer.LateUpdate();
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"fixed", "fixed", "tick", "post"}));
}

// Subscribes a late-comer and unsubscribes a not-yet-run handler from inside TICK.
struct Rearranger {
    Timer* timer;
    Journal* late;
    Journal* victim;
    bool done = false;
    void OnTick() {
        // Without the flag, each further tick would subscribe `late` once more.
        if (done) return;
        done = true;
        timer->TICK.Add(Action<>::Of<&Journal::OnTick>(late));
        // The Action is built afresh, so Remove has to match it to the subscribed one by its
        // target and method.
        timer->TICK.Remove(Action<>::Of<&Journal::OnTick>(victim));
    }
};

TEST(Timer, SubscriptionsChangedDuringTickApplyFromTheNextFrame) {
    ClockFixture f;
    Timer timer;
    Journal late;
    Journal victim;
    Rearranger rearranger{&timer, &late, &victim};
    // Must be subscribed ahead of `victim`, so that the removal happens before the victim's turn
    // in the same pass.
    timer.TICK.Add(Action<>::Of<&Rearranger::OnTick>(&rearranger));
    timer.TICK.Add(Action<>::Of<&Journal::OnTick>(&victim));

    f.Frame(0.016);
    timer.Update();
    EXPECT_TRUE(late.entries.empty());
    // The two changes differ in timing: an added handler waits for the next Update, but a removed
    // one that has not had its turn is already skipped in this one.
    EXPECT_TRUE(victim.entries.empty());

    f.Frame(0.016);
    timer.Update();
    EXPECT_EQ(late.entries.size(), 1u);
    EXPECT_TRUE(victim.entries.empty());
}

} // namespace
