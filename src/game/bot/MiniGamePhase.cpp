#include "game/bot/MiniGamePhase.h"

#include "minigame/MiniGamePlayState.h"

#include <algorithm>

namespace Game::Bot {

namespace {
// A tap that did not end the duel is tried again after this long.
constexpr float kRetrySeconds = 0.6f;
} // namespace

bool MiniGamePhase::IsOn(BotTools& tools) {
    if (!tools.settings.shoots) return false;
    return dynamic_cast<MiniGame::MiniGamePlayState*>(tools.eyes.CurrentState()) != nullptr;
}

void MiniGamePhase::Play(BotTools& tools) {
    tools.eyes.LookAtRoad(_sightings);
    auto aiming = std::find_if(_sightings.begin(), _sightings.end(),
                               [&](const Sighting& s) { return tools.eyes.IsAimingAtPlayer(*s.unit); });
    // Keep to the enemy already noticed while it still aims.
    for (auto it = aiming; it != _sightings.end(); ++it)
        if (it->unit == _aiming && tools.eyes.IsAimingAtPlayer(*it->unit)) aiming = it;
    if (aiming == _sightings.end()) {
        _aiming = nullptr;
        return;
    }
    if (aiming->unit != _aiming) {
        _aiming = aiming->unit;
        _readyAt = tools.now + tools.Reaction();
        _tapped = false;
    }
    if (tools.now < _readyAt || tools.now < _nextTapAt) return;
    if (tools.eyes.IsOverUi(aiming->screen)) return;
    tools.AimedTap(aiming->screen);
    _tapped = true;
    _nextTapAt = tools.now + std::max(kRetrySeconds, tools.settings.TapIntervalSeconds());
}

void MiniGamePhase::Leave() {
    _sightings.clear();
    _aiming = nullptr;
    _tapped = false;
}

} // namespace Game::Bot
