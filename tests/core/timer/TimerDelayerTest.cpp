/*
 * Queues actions on a TimerDelayer and checks when, in what order and with which arguments Tick
 * runs them. A test moves game time on with Frame, calls Tick, then reads the strings the actions
 * left in a Journal. The delayer is not handed the clock, so the fixture is made first and
 * outlives it, as does the Journal whose address the actions are given. Tick returns true while
 * items are still waiting.
 */
#include "core/timer/TimerDelayer.h"

#include "platform/time/Clock.h"
#include "support/ManualClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Game::Core::Action;
using Game::Utilities::TimerDelayer;

// Frames of a quarter second unless a test says otherwise.
struct ClockFixture : TestSupport::ManualClock {
    using ManualClock::ManualClock;
    // Hides the base Frame to give it a default; the qualified call is needed, as a plain
    // Frame(seconds) would call itself without end.
    void Frame(double seconds = 0.25) { ManualClock::Frame(seconds); }
};

struct Journal {
    std::vector<std::string> entries;
    void First() { entries.push_back("first"); }
    void Second() { entries.push_back("second"); }
    void Third() { entries.push_back("third"); }
    void Number(int n) { entries.push_back(std::to_string(n)); }
    void Text(const std::string& text, int n) { entries.push_back(text + std::to_string(n)); }
    void Three(int a, float b, std::string c) {
        // The float is cut to an int before the sum, so (1, 2.0f, "!") gives "3!".
        entries.push_back(std::to_string(a + static_cast<int>(b)) + c);
    }
};

TEST(TimerDelayer, ZeroDelayRunsOnALaterFrame) {
    ClockFixture f;
    f.Frame();
    Journal journal;
    TimerDelayer delayer;
    delayer.DelayAction(0.0f, Action<>::Of<&Journal::First>(&journal));
    // The item is due at 0.25, the present time, and that is not yet past; the next frame moves
    // time to 0.5.
    EXPECT_TRUE(delayer.Tick());
    EXPECT_TRUE(journal.entries.empty());
    f.Frame();
    EXPECT_FALSE(delayer.Tick());
    EXPECT_EQ(journal.entries.size(), 1u);
}

TEST(TimerDelayer, AnItemIsDueOnlyOnceGameTimeIsStrictlyPastIt) {
    ClockFixture f;
    Journal journal;
    TimerDelayer delayer;
    delayer.DelayAction(0.5f, Action<>::Of<&Journal::First>(&journal));
    f.Frame(0.25);
    delayer.Tick();
    f.Frame(0.25); // exactly at the item's time
    delayer.Tick();
    EXPECT_TRUE(journal.entries.empty());
    f.Frame(0.01);
    delayer.Tick();
    EXPECT_EQ(journal.entries.size(), 1u);
}

TEST(TimerDelayer, NothingBecomesDueWhileTheTimeScaleIsZero) {
    ClockFixture f;
    Journal journal;
    TimerDelayer delayer;
    delayer.DelayAction(0.1f, Action<>::Of<&Journal::First>(&journal));
    // The ten frames would add 2.5 s at scale 1, far beyond the 0.1 s delay, so an item timed by
    // unscaled time would run here.
    f.clock.SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i) {
        f.Frame();
        delayer.Tick();
    }
    EXPECT_TRUE(journal.entries.empty());
    f.clock.SetTimeScale(1.0f);
    f.Frame();
    delayer.Tick();
    EXPECT_EQ(journal.entries.size(), 1u);
}

TEST(TimerDelayer, DueItemsRunInTheOrderTheyWereAdded) {
    ClockFixture f;
    Journal journal;
    TimerDelayer delayer;
    delayer.DelayAction(0.2f, Action<>::Of<&Journal::First>(&journal));
    // Sits between the two short delays on purpose: at 0.25 s it is not due, and it must neither
    // stop the pass before "second" nor be lost.
    delayer.DelayAction(0.5f, Action<>::Of<&Journal::Third>(&journal));
    delayer.DelayAction(0.2f, Action<>::Of<&Journal::Second>(&journal));
    f.Frame();
    EXPECT_TRUE(delayer.Tick());
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(delayer.Count(), 1);
}

TEST(TimerDelayer, ResetInsideAnActionDropsTheRest) {
    ClockFixture f;
    Journal journal;
    TimerDelayer delayer;
    delayer.DelayAction(0.1f, Action<>::Of<&Journal::First>(&journal));
    // Empties the queue while Tick is still walking it; the pass has to notice this and not go on
    // to the third item, though that one is due too.
    delayer.DelayAction(0.1f, [&] { delayer.Reset(); });
    delayer.DelayAction(0.1f, Action<>::Of<&Journal::Second>(&journal));
    f.Frame();
    EXPECT_FALSE(delayer.Tick());
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"first"}));
    f.Frame();
    delayer.Tick();
    EXPECT_EQ(journal.entries.size(), 1u);
}

TEST(TimerDelayer, ItemsAddedByAnActionAreExaminedInTheSamePass) {
    ClockFixture f;
    Journal journal;
    TimerDelayer delayer;
    // The pass runs at 0.25 s, so the nested items get the due times -0.75 and 0.25. The first is
    // already past and runs in this same pass, while the second equals the present time and waits.
    delayer.DelayAction(0.1f, [&] {
        delayer.DelayAction(-1.0f, Action<>::Of<&Journal::Second>(&journal)); // already due
        delayer.DelayAction(0.0f, Action<>::Of<&Journal::Third>(&journal));   // due next frame
    });
    f.Frame();
    delayer.Tick();
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"second"}));
    f.Frame();
    delayer.Tick();
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"second", "third"}));
}

TEST(TimerDelayer, PassesTheStoredArgumentsBack) {
    ClockFixture f;
    Journal journal;
    TimerDelayer delayer;
    delayer.DelayAction(0.1f, Action<int>::Of<&Journal::Number>(&journal), 7);
    {
        // The string dies before Tick runs, so the delayer must keep its own copy even though the
        // action takes a reference.
        std::string gone = "text";
        delayer.DelayAction(0.1f, Action<const std::string&, int>::Of<&Journal::Text>(&journal), gone, 2);
    }
    delayer.DelayAction(0.1f, Action<int, float, std::string>::Of<&Journal::Three>(&journal), 1, 2.0f, "!");
    delayer.DelayAction(0.1f, Action<int>(), 5); // an unset action is skipped
    f.Frame();
    delayer.Tick();
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"7", "text2", "3!"}));
}

TEST(TimerDelayer, AThrowingActionLeavesTheLaterItemsPending) {
    ClockFixture f;
    Journal journal;
    TimerDelayer delayer;
    delayer.DelayAction(0.1f, [] { throw std::runtime_error("boom"); });
    delayer.DelayAction(0.1f, Action<>::Of<&Journal::First>(&journal));
    f.Frame();
    EXPECT_THROW(delayer.Tick(), std::runtime_error);
    EXPECT_EQ(delayer.Count(), 1);
    // No frame has passed, yet "first" runs: it was already due. The throwing item must have left
    // the queue, or this call would throw again.
    delayer.Tick();
    EXPECT_EQ(journal.entries.size(), 1u);
}

} // namespace
