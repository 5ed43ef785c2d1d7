/*
 * Formats a run's results as text: Line prints a single stage and SummaryLine totals a list of
 * them, both as space-separated key=value fields with times to two decimals.
 */
#include "game/bot/StageReport.h"

#include <fmt/format.h>

namespace Game::Bot {

std::string StageReport::Line() const {
    return fmt::format(
        "stage={} waves={} kills={} escapes={} shots={} result={} time={:.2f} minigame={} duels={}", stage,
        waves, kills, escapes, shots, result, seconds, miniGame, duels);
}

std::string SummaryLine(const std::vector<StageReport>& reports) {
    int won = 0, lost = 0;
    double seconds = 0.0;
    for (const StageReport& report : reports) {
        // A death beside the road loses the stage that was cleared before it.
        const bool lostAfter = report.miniGame == "died";
        // A stage that ended as "left" counts as neither, so won and lost may add up to less than
        // stages.
        if ((report.result == "cleared" || report.result == "won") && !lostAfter) ++won;
        if (report.result == "lost" || lostAfter) ++lost;
        seconds += report.seconds;
    }
    return fmt::format("summary stages={} won={} lost={} time={:.2f}", reports.size(), won, lost, seconds);
}

} // namespace Game::Bot
