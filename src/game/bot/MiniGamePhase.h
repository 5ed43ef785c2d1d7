#pragma once
// The mini-game's duels as the bot plays them: it watches the enemies beside the road, and when
// one turns its gun on the character it reacts as a person would, tapping that enemy's body once
// its reaction time has passed (real time: the game's slow motion does not slow a person down).
// Enemies that only stand and watch the road are left alone, and taps never land on the UI.
#include "game/bot/BotEyes.h"
#include "game/bot/BotPhase.h"

#include <vector>

namespace Game::Bot {

class MiniGamePhase final : public BotPhase {
public:
    bool IsOn(BotTools& tools) override;
    void Play(BotTools& tools) override;
    void Leave() override;

private:
    std::vector<Sighting> _sightings;
    UnitController* _aiming = nullptr; // the enemy seen aiming, until it is tapped or gone
    float _readyAt = 0.0f;
    bool _tapped = false;
    float _nextTapAt = 0.0f;
};

} // namespace Game::Bot
