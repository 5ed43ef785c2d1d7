#pragma once
// A player made of code, for `fogshot --autoplay` and the end-to-end tests. It plays as a person
// would: once a frame, after the frame's work, it looks at what is on the screen and answers with
// taps through the engine's input, never by calling into the game. What it does depends on what is
// up: the menu (press Play), the arena (shoot what comes out of the fog), the mini-game (shoot the
// enemy that aims at the character), the helicopter chase (rocket the helicopter, shoot its
// parachutists), a tutorial lesson (tap where its hint points), the end screen (Next, or Restart
// after a loss). The parts of the game still to come join as further phases (AddPhase).
#include "game/bot/BotEyes.h"
#include "game/bot/BotHand.h"
#include "game/bot/BotPhase.h"
#include "game/bot/BotSettings.h"
#include "platform/random/Random.h"

#include <memory>
#include <vector>

namespace Engine {
class Input;
class Scene;
} // namespace Engine

namespace Game::Bot {

class Bot {
public:
    Bot(Engine::Scene& scene, Engine::Input& input, BotSettings settings);
    ~Bot();
    Bot(const Bot&) = delete;
    Bot& operator=(const Bot&) = delete;

    // Asked after the phases already there; the first phase that is on plays.
    void AddPhase(std::unique_ptr<BotPhase> phase);
    // Once a frame, after the frame: look and act.
    void Update();

    BotEyes& Eyes() { return _eyes; }
    const BotHand& Hand() const { return _hand; }
    const BotSettings& Settings() const { return _settings; }

private:
    BotSettings _settings;
    Engine::Random _random;
    BotEyes _eyes;
    BotHand _hand;
    std::vector<std::unique_ptr<BotPhase>> _phases;
    BotPhase* _playing = nullptr;
};

} // namespace Game::Bot
