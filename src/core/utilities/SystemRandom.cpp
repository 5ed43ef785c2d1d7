/*
 * Produces repeatable random numbers from a 64-bit state. NextUInt is the one place that advances
 * the state; the bounded draws go through NextBelow, and NextDouble joins two raw draws. Changing
 * how many raw draws a method takes shifts the later results for the same seed.
 */
#include "core/utilities/SystemRandom.h"

#include "platform/base/Assert.h"

namespace Game::Utilities {
namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ull;
constexpr std::uint64_t kStream = 0x2545F4914F6CDD1Dull;
} // namespace

// The low bit is forced to 1 because the state step reaches its full period only with an odd
// increment.
SystemRandom::SystemRandom(int seed) : _increment((kStream << 1u) | 1u) {
    NextUInt();
    _state += static_cast<std::uint64_t>(static_cast<std::int64_t>(seed));
    NextUInt();
}

std::uint32_t SystemRandom::NextUInt() {
    std::uint64_t old = _state;
    _state = old * kMultiplier + _increment;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a shift of 32, undefined for a 32-bit value, into 0 when `rot` is 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

std::uint32_t SystemRandom::NextBelow(std::uint32_t bound) {
    Engine::Ensure(bound > 0, "SystemRandom::NextBelow(): the bound must be positive");
    // Multiply and keep the high word; redraw the few values that would favour low results.
    std::uint64_t m = static_cast<std::uint64_t>(NextUInt()) * bound;
    auto low = static_cast<std::uint32_t>(m);
    if (low < bound) {
        // Unsigned wrap-around makes this 2^32 mod bound. For bound 10 it is 6, so low words 0 to
        // 5 are redrawn.
        std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(NextUInt()) * bound;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::uint32_t>(m >> 32u);
}

int SystemRandom::Next() {
    return static_cast<int>(NextBelow(2147483647u));
}

int SystemRandom::Next(int maxValue) {
    Engine::Ensure(maxValue >= 0, "SystemRandom::Next(): maxValue is negative");
    return maxValue == 0 ? 0 : static_cast<int>(NextBelow(static_cast<std::uint32_t>(maxValue)));
}

int SystemRandom::Next(int minValue, int maxValue) {
    Engine::Ensure(minValue <= maxValue, "SystemRandom::Next(): minValue is greater than maxValue");
    // Widened first, since the difference of two ints can overflow an int.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxValue) - minValue);
    if (span == 0) return minValue;
    return static_cast<int>(static_cast<std::int64_t>(minValue) + NextBelow(span));
}

double SystemRandom::NextDouble() {
    // 53 random bits over 2^53.
    std::uint64_t high = NextUInt() >> 5u;
    // The upper 27 bits come from the first draw and the lower 26 from this one.
    std::uint64_t low = NextUInt() >> 6u;
    return static_cast<double>(high * 67108864ull + low) * (1.0 / 9007199254740992.0);
}

} // namespace Game::Utilities
