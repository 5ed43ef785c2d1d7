#pragma once
// The end of a block as the bot plays it. While the helicopter flies off with the bazooka in the
// player's hands, the bot taps the helicopter's body once its reaction time has passed since the
// helicopter came into sight, and again if a rocket missed; while time runs slowed (the rocket's
// kill-cam) it watches. Once the helicopter is down it shoots the parachutists as they come into
// sight, the one it noticed first before the others, before they land. Taps come at the bot's
// pace and aim, never on the on-screen UI.
#include "game/bot/BotEyes.h"
#include "game/bot/BotPhase.h"

#include <vector>

namespace Game::Bot {

class HelicopterPhase final : public BotPhase {
public:
    HelicopterPhase();

    bool IsOn(BotTools& tools) override;
    void Play(BotTools& tools) override;
    void Leave() override;

private:
    struct Noticed {
        UnitController* unit;
        float readyAt; // noticed + reaction
        bool seen;     // in sight this frame
    };
    void PlayBazooka(BotTools& tools);
    void PlayParachutists(BotTools& tools);
    void Tap(BotTools& tools, Engine::Vector2 point);

    std::vector<Sighting> _sightings;
    std::vector<Noticed> _noticed;    // in the order they were noticed
    float _helicopterReadyAt = -1.0f; // when the helicopter came into sight + reaction; -1 out of sight
    float _nextTapAt = 0.0f;
};

} // namespace Game::Bot
