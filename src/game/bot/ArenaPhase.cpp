/*
 * Turns the eyes' sightings of each frame into timed taps. Play refreshes two lists, _sightings
 * for this frame and _noticed across frames, then fires at most one tap. Leave drops both lists,
 * so enemies get a new reaction time when the phase next plays, while _nextTapAt stays.
 */
#include "game/bot/ArenaPhase.h"

#include "game/manager/GameManager.h"
#include "game/states/GamePlayState.h"

#include <algorithm>

namespace Game::Bot {

namespace {
constexpr std::size_t kExpectedEnemies = 32;
} // namespace

ArenaPhase::ArenaPhase() {
    _sightings.reserve(kExpectedEnemies);
    _noticed.reserve(kExpectedEnemies);
}

bool ArenaPhase::IsOn(BotTools& tools) {
    if (!tools.settings.shoots) return false;
    if (dynamic_cast<States::GamePlayState*>(tools.eyes.CurrentState()) == nullptr) return false;
    GameManager* hub = tools.eyes.Hub();
    // Until the stage ends (the transition or the helicopter phase) the field is the arena's.
    return hub != nullptr && !hub->IsTransition;
}

ArenaPhase::Noticed& ArenaPhase::Notice(UnitController* unit, const BotTools& tools) {
    for (Noticed& noticed : _noticed)
        if (noticed.unit == unit) return noticed;
    // Noticed at 10.0 with a reaction of 0.4, the enemy may be shot from 10.4; the time is drawn
    // once and holds while it stays in sight.
    _noticed.push_back({unit, tools.now + tools.Reaction(), false});
    return _noticed.back();
}

void ArenaPhase::Play(BotTools& tools) {
    tools.eyes.LookAtField(_sightings);
    for (Noticed& noticed : _noticed) noticed.seen = false;
    for (const Sighting& sighting : _sightings) Notice(sighting.unit, tools).seen = true;
    // Out of sight is out of mind: an enemy that comes back is noticed afresh.
    std::erase_if(_noticed, [](const Noticed& noticed) { return !noticed.seen; });

    if (tools.now < _nextTapAt) return;
    for (const Noticed& noticed : _noticed) {
        if (tools.now < noticed.readyAt) continue;
        // Always found: entries not seen this frame were erased above.
        auto sighting = std::find_if(_sightings.begin(), _sightings.end(),
                                     [&](const Sighting& s) { return s.unit == noticed.unit; });
        // An enemy behind the UI passes its turn to the next ready one and uses up no tap time.
        if (tools.eyes.IsOverUi(sighting->screen)) continue;
        tools.AimedTap(sighting->screen);
        _nextTapAt = tools.NextTapTime();
        return;
    }
}

void ArenaPhase::Leave() {
    _noticed.clear();
    _sightings.clear();
}

} // namespace Game::Bot
