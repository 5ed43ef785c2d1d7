#pragma once
// The bot's finger. It only ever reaches the game the way a finger does, through the engine's
// input events: a tap is a press and a release at one point, which the input shows as held for one
// frame and released in the next. Taps land near the aimed point, off by a random error whose
// spread the caller gives.
#include "platform/math/Vector2.h"

namespace Engine {
class Input;
class Random;
} // namespace Engine

namespace Game::Bot {

class BotHand {
public:
    BotHand(Engine::Input& input, Engine::Random& random);

    // Taps near `point` (normal error, `spreadPixels` standard deviation in each direction), kept
    // on the screen. Returns where the tap landed.
    Engine::Vector2 Tap(Engine::Vector2 point, float spreadPixels);
    int Taps() const { return _taps; }

private:
    Engine::Input& _input;
    Engine::Random& _random;
    int _taps = 0;
};

} // namespace Game::Bot
