#pragma once
// The arena as the bot plays it: it watches the field, notices each enemy that comes out of the
// fog, and once its reaction time for that enemy has passed taps where it sees the enemy's body,
// the one it noticed first before the others. Taps come no faster than a person taps, and never
// on the on-screen UI. The helicopter chase that ends a block is another phase.
#include "game/bot/BotEyes.h"
#include "game/bot/BotPhase.h"

#include <vector>

namespace Game::Bot {

class ArenaPhase final : public BotPhase {
public:
    ArenaPhase();

    bool IsOn(BotTools& tools) override;
    void Play(BotTools& tools) override;
    void Leave() override;

private:
    struct Noticed {
        UnitController* unit;
        float readyAt; // noticed + reaction
        bool seen;     // in sight this frame
    };
    Noticed& Notice(UnitController* unit, const BotTools& tools);

    std::vector<Sighting> _sightings;
    std::vector<Noticed> _noticed; // in the order they were noticed
    float _nextTapAt = 0.0f;
};

} // namespace Game::Bot
