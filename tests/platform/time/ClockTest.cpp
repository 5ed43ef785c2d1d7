/*
 * Checks the clock's scaled, unscaled, fixed-step and wall time against a manual time source. Each
 * test sets a scale, plays frames of a chosen length and compares the readings, so no result
 * depends on real time.
 */
#include "platform/time/Clock.h"
#include "support/ManualClock.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

struct SteppedClock : TestSupport::ManualClock {
    SteppedClock() : TestSupport::ManualClock(std::make_unique<ManualTimeSource>(1'700'000'000'123)) {}
    int FixedSteps() {
        // Runs the frame's pending steps and counts them. EndFixedSteps must follow, because
        // DeltaTime reports the fixed step until then.
        int n = 0;
        while (clock.NextFixedStep()) ++n;
        clock.EndFixedSteps();
        return n;
    }
};

TEST(Clock, ScaledAndUnscaledTimeAdvanceApart) {
    SteppedClock m;
    m.clock.SetTimeScale(0.5f);
    m.Frame(0.1);
    EXPECT_FLOAT_EQ(m.clock.DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(m.clock.UnscaledDeltaTime(), 0.1f);
    // A negative scale is clamped to 0.
    m.clock.SetTimeScale(-3.0f);
    EXPECT_EQ(m.clock.TimeScale(), 0.0f);
    m.Frame(0.1);
    EXPECT_FLOAT_EQ(m.clock.Time(), 0.05f) << "time stands still at scale 0";
    EXPECT_NEAR(m.clock.RealtimeSinceStartup(), 0.2f, 1e-6f);
    EXPECT_EQ(m.clock.FrameCount(), 2);
}

TEST(Clock, FixedStepsFollowScaledTime) {
    // The cases share one clock, so remainders carry over: 0.05 s runs two steps and leaves 0.01,
    // which the next 0.01 s completes to a third. Uncapped, the 1 s frame would run 50.
    SteppedClock m;
    struct Case {
        double frame;
        float scale;
        int steps;
    };
    // 0.02 s steps: a 1/60 s frame runs 0 or 1 step, a stalled frame is capped.
    for (Case c : {Case{0.05, 1.0f, 2}, Case{0.01, 1.0f, 1}, Case{0.1, 0.0f, 0}, Case{1.0, 1.0f, 16}}) {
        m.clock.SetTimeScale(c.scale);
        m.Frame(c.frame);
        EXPECT_EQ(m.FixedSteps(), c.steps) << "frame " << c.frame;
    }
}

TEST(Clock, FixedStepReportsTheFixedDeltaWhileItRuns) {
    SteppedClock m;
    m.Frame(0.05);
    ASSERT_TRUE(m.clock.NextFixedStep());
    EXPECT_FLOAT_EQ(m.clock.DeltaTime(), 0.02f);
    // Time inside the first step is 0.02, not the frame's 0.05.
    EXPECT_FLOAT_EQ(m.clock.Time(), 0.02f);
    m.clock.EndFixedSteps();
    EXPECT_FLOAT_EQ(m.clock.DeltaTime(), 0.05f);
}

TEST(Clock, WallClockAndSystemCounterComeFromTheSource) {
    SteppedClock m;
    EXPECT_EQ(m.clock.WallClockMillisecond(), 123);
    m.Frame(0.5);
    EXPECT_EQ(m.clock.WallClockMillisecond(), 623);
    EXPECT_EQ(m.clock.SystemMilliseconds(), 500);
}

} // namespace
