/*
 * Feeds known frame durations into FrameTimes and compares the median, the 99th percentile and the
 * rate with values worked out by hand. Durations go in as seconds and are kept in a window of
 * fixed size, where a new frame pushes out the oldest. The last test passes two such windows and a
 * RenderStats to the overlay and checks the finished text.
 */
#include "platform/gl/FrameTimes.h"
#include "platform/gl/FpsOverlay.h"
#include "platform/gl/RenderStats.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(FrameTimes, MedianAndNinetyNinthPercentileOfTheRecentFrames) {
    struct Case {
        std::vector<double> milliseconds;
        double median, p99, fps;
    };
    std::vector<double> hundred(100, 10.0);
    hundred[37] = 50.0; // one hitch in a hundred is the 99th percentile's neighbour, not it
    std::vector<double> withTwoHitches = hundred;
    withTwoHitches[80] = 40.0;
    // The rate is frames over total time, not one over the median: one hitch makes the hundred
    // frames last 1.04 s, two make it 1.07 s. The percentile is the 99th of 100 sorted values, so
    // with 50 and 40 at the end it is 40. An even count takes the mean of the middle two, and an
    // empty window gives zeros.
    const Case cases[] = {
        {{}, 0.0, 0.0, 0.0},
        {{16.0}, 16.0, 16.0, 62.5},
        {{10.0, 20.0}, 15.0, 20.0, 1000.0 / 15.0},
        {{30.0, 10.0, 20.0}, 20.0, 30.0, 50.0},
        {hundred, 10.0, 10.0, 100.0 / 1.04},
        {withTwoHitches, 10.0, 40.0, 100.0 / 1.07},
    };
    for (const Case& c : cases) {
        FrameTimes times(100);
        for (double ms : c.milliseconds) times.Add(ms / 1000.0);
        EXPECT_NEAR(times.MedianSeconds() * 1000.0, c.median, 1e-9) << c.milliseconds.size() << " frames";
        EXPECT_NEAR(times.Percentile99Seconds() * 1000.0, c.p99, 1e-9) << c.milliseconds.size() << " frames";
        EXPECT_NEAR(times.FramesPerSecond(), c.fps, 1e-6) << c.milliseconds.size() << " frames";
    }
}

TEST(FrameTimes, OnlyTheLastWindowCounts) {
    FrameTimes times(4);
    // The four slow frames fill the window and the four fast ones replace them. Had one slow frame
    // stayed, the rate would be about 4 instead of 100.
    for (double s : {1.0, 1.0, 1.0, 1.0, 0.01, 0.01, 0.01, 0.01}) times.Add(s);
    EXPECT_EQ(times.Count(), 4u);
    EXPECT_DOUBLE_EQ(times.MedianSeconds(), 0.01);
    EXPECT_NEAR(times.FramesPerSecond(), 100.0, 1e-9);
}

TEST(FpsOverlay, ReportsRateTimesDrawCallsAndTriangles) {
    // The rate and the first two times come from the frames, and the busy line from the second
    // window alone: 20 ms per frame gives 50 fps although the work took 5 ms.
    FrameTimes frames, busy;
    for (int i = 0; i < 10; ++i) {
        frames.Add(0.020);
        busy.Add(0.005);
    }
    RenderStats stats;
    stats.drawCalls = 31;
    stats.triangles = 48210;
    EXPECT_EQ(
        FpsOverlay::Text(frames, busy, stats),
        "50.0 fps\nframe 20.00 ms median, 20.00 ms p99\nbusy 5.00 ms median\n31 draw calls, 48210 triangles");
}
