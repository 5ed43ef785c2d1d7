#pragma once
// The "system" generator of the game, beside the engine's: the integer and double draws of a
// classic seeded Random object. The algorithm is our own (PCG-XSH-RR, 64-bit state), so a seed
// draws the same numbers on every platform and standard library.
#include <cstdint>

namespace Game::Utilities {

class SystemRandom {
public:
    explicit SystemRandom(int seed);

    // [0, 2147483647).
    int Next();
    // [0, maxValue); 0 when maxValue is 0.
    int Next(int maxValue);
    // [minValue, maxValue); minValue when they are equal.
    int Next(int minValue, int maxValue);
    // [0, 1).
    double NextDouble();

    std::uint32_t NextUInt();
    // [0, bound) without bias; bound > 0.
    std::uint32_t NextBelow(std::uint32_t bound);

private:
    std::uint64_t _state = 0;
    std::uint64_t _increment = 0;
};

} // namespace Game::Utilities
