#pragma once
// One part of the game as the bot plays it: the menu, the arena, the end screen, and later the
// mini-game and the helicopter chase. Each frame the bot asks its phases in turn which one is on
// the screen and lets the first that is play; a phase that was playing and is no longer on is told
// so it can forget what it was doing.
#include "game/bot/BotSettings.h"

namespace Engine {
class Random;
struct Vector2;
} // namespace Engine

namespace Game::Bot {

class BotEyes;
class BotHand;

// What a phase plays with.
struct BotTools {
    BotEyes& eyes;
    BotHand& hand;
    Engine::Random& random;
    const BotSettings& settings;
    float now; // real seconds: a person is not slowed by the game's slow motion

    // A reaction time: the settings' mean, give or take a quarter.
    float Reaction() const;
    // A tap at `point`, off by the skill's aim error (a fraction of the screen's height).
    void AimedTap(Engine::Vector2 point) const;
    // When the next tap may come: the skill's interval from now, unevenly spaced as a person's are.
    float NextTapTime() const;
};

class BotPhase {
public:
    virtual ~BotPhase() = default;
    virtual bool IsOn(BotTools& tools) = 0;
    virtual void Play(BotTools& tools) = 0;
    virtual void Leave() {}
};

} // namespace Game::Bot
