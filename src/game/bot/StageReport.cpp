#include "game/bot/StageReport.h"

#include <fmt/format.h>

namespace Game::Bot {

std::string StageReport::Line() const {
    return fmt::format("stage={} waves={} kills={} escapes={} shots={} result={} time={:.2f}", stage, waves,
                       kills, escapes, shots, result, seconds);
}

std::string SummaryLine(const std::vector<StageReport>& reports) {
    int won = 0, lost = 0;
    double seconds = 0.0;
    for (const StageReport& report : reports) {
        if (report.result == "cleared" || report.result == "won") ++won;
        if (report.result == "lost") ++lost;
        seconds += report.seconds;
    }
    return fmt::format("summary stages={} won={} lost={} time={:.2f}", reports.size(), won, lost, seconds);
}

} // namespace Game::Bot
