/*
 * Plays the end of a block in two parts: it taps at the helicopter until that is down, then at the
 * parachutists. IsOn must have passed before Play, which uses the hub and the helicopter without
 * checking them again. Both parts share _nextTapAt, so one tap pace holds across the switch, while
 * reaction times are kept per target and dropped by Leave.
 */
#include "game/bot/HelicopterPhase.h"

#include "arena/helicopter/HelicopterController.h"
#include "game/manager/GameManager.h"
#include "game/states/GamePlayState.h"
#include "platform/time/Clock.h"

#include <algorithm>

namespace Game::Bot {

namespace {
constexpr std::size_t kExpectedParachutists = 8;
} // namespace

HelicopterPhase::HelicopterPhase() {
    _sightings.reserve(kExpectedParachutists);
    _noticed.reserve(kExpectedParachutists);
}

bool HelicopterPhase::IsOn(BotTools& tools) {
    if (!tools.settings.shoots) return false;
    if (dynamic_cast<States::GamePlayState*>(tools.eyes.CurrentState()) == nullptr) return false;
    GameManager* hub = tools.eyes.Hub();
    return hub != nullptr && hub->IsTransition && hub->GamePartType == States::GamePartType::Parachutist &&
           hub->Helicopter != nullptr;
}

void HelicopterPhase::Play(BotTools& tools) {
    // A replay or the kill-cam is on the screen: a person watches it.
    if (Engine::Clock::Current().TimeScale() < 1.0f) return;
    if (tools.eyes.Hub()->Helicopter->IsDestroy())
        PlayParachutists(tools);
    else
        PlayBazooka(tools);
}

void HelicopterPhase::PlayBazooka(BotTools& tools) {
    Engine::Vector2 point;
    if (!tools.eyes.LookAtHelicopter(point)) {
        // Losing sight forgets the reaction, so the helicopter has to be noticed anew when it
        // returns.
        _helicopterReadyAt = -1.0f;
        return;
    }
    if (_helicopterReadyAt < 0.0f) _helicopterReadyAt = tools.now + tools.Reaction();
    if (tools.now < _helicopterReadyAt || tools.now < _nextTapAt || tools.eyes.IsOverUi(point)) return;
    Tap(tools, point);
}

void HelicopterPhase::PlayParachutists(BotTools& tools) {
    tools.eyes.LookAtField(_sightings);
    for (Noticed& noticed : _noticed) noticed.seen = false;
    for (const Sighting& sighting : _sightings) {
        auto it = std::find_if(_noticed.begin(), _noticed.end(),
                               [&](const Noticed& n) { return n.unit == sighting.unit; });
        if (it == _noticed.end()) {
            _noticed.push_back({sighting.unit, tools.now + tools.Reaction(), true});
        } else {
            it->seen = true;
        }
    }
    // Units gone from sight must be dropped before the tap loop, which dereferences the matching
    // sighting without testing for the end. A unit that comes back also gets a fresh reaction time
    // this way.
    std::erase_if(_noticed, [](const Noticed& noticed) { return !noticed.seen; });

    if (tools.now < _nextTapAt) return;
    for (const Noticed& noticed : _noticed) {
        if (tools.now < noticed.readyAt) continue;
        auto sighting = std::find_if(_sightings.begin(), _sightings.end(),
                                     [&](const Sighting& s) { return s.unit == noticed.unit; });
        // A target behind the UI is passed over, not waited for, so the next ready one can take
        // the tap.
        if (tools.eyes.IsOverUi(sighting->screen)) continue;
        Tap(tools, sighting->screen);
        return;
    }
}

void HelicopterPhase::Tap(BotTools& tools, Engine::Vector2 point) {
    tools.AimedTap(point);
    _nextTapAt = tools.NextTapTime();
}

void HelicopterPhase::Leave() {
    _noticed.clear();
    _sightings.clear();
    _helicopterReadyAt = -1.0f;
}

} // namespace Game::Bot
