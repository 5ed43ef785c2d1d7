#include "game/bot/StageReport.h"

#include <fmt/format.h>

namespace Game::Bot {

std::string StageReport::Line() const {
    return fmt::format(
        "stage={} waves={} kills={} escapes={} shots={} result={} time={:.2f} minigame={} duels={}", stage,
        waves, kills, escapes, shots, result, seconds, miniGame, duels);
}

} // namespace Game::Bot
