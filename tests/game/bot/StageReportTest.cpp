/*
 * Checks the one-line summary of a run, which counts reports and not distinct stages, so a stage
 * played again counts again.
 */
#include "game/bot/StageReport.h"

#include <gtest/gtest.h>

namespace {

using Game::Bot::StageReport;

StageReport Stage(int stage, const char* result, float seconds) {
    StageReport report;
    report.stage = stage;
    report.result = result;
    report.seconds = seconds;
    return report;
}

TEST(StageReport, TheSummaryCountsClearedAndWonAsWonAndLeftAsNeither) {
    EXPECT_EQ(Game::Bot::SummaryLine({}), "summary stages=0 won=0 lost=0 time=0.00");
    // Two cleared and one won make won=3. The stage that was left is in neither count, but still
    // adds to stages and to the time: 3.5 + 4.25 + 1 + 2 + 9 = 19.75.
    EXPECT_EQ(
        Game::Bot::SummaryLine({Stage(1, "cleared", 3.5f), Stage(2, "lost", 4.25f), Stage(2, "left", 1.0f),
                                Stage(2, "cleared", 2.0f), Stage(3, "won", 9.0f)}),
        "summary stages=5 won=3 lost=1 time=19.75");
}

} // namespace
