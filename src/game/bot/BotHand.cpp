/*
 * Turns an aimed point into a scattered press and release on the engine's input and counts the
 * taps.
 */
#include "game/bot/BotHand.h"

#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/random/Random.h"
#include "platform/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace Game::Bot {

namespace {
constexpr int kPrimaryButton = 0;
// The logarithm of 0 is minus infinity; this floor keeps the error below about 5.3 spreads.
constexpr float kSmallestUniform = 1e-6f;
} // namespace

BotHand::BotHand(Engine::Input& input, Engine::Random& random) : _input(input), _random(random) {}

Engine::Vector2 BotHand::Tap(Engine::Vector2 point, float spreadPixels) {
    // Box-Muller: two uniform numbers give two independent normal ones.
    const float u = std::max(_random.Value(), kSmallestUniform);
    const float v = _random.Value();
    // With u = 0.5, v = 0.25 and a spread of 10, the tap lands about 11.8 pixels straight above
    // the point.
    const float length = std::sqrt(-2.0f * std::log(u)) * spreadPixels;
    Engine::Vector2 at{point.x + length * std::cos(2.0f * Engine::kPi * v),
                       point.y + length * std::sin(2.0f * Engine::kPi * v)};
    if (Engine::Screen* screen = Engine::Screen::TryCurrent()) {
        // A width of 540 allows 0 to 539, the last pixel.
        at.x = std::clamp(at.x, 0.0f, static_cast<float>(screen->Width() - 1));
        at.y = std::clamp(at.y, 0.0f, static_cast<float>(screen->Height() - 1));
    }
    _input.PointerMove(at);
    _input.PointerDown(kPrimaryButton, at);
    _input.PointerUp(kPrimaryButton, at);
    ++_taps;
    return at;
}

} // namespace Game::Bot
