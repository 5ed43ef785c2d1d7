#pragma once
// The engine's seeded random numbers, with the ranges the game's formulas were tuned on: integer
// ranges exclude the maximum, float ranges include both ends, Value() lies in [0, 1]. The
// generator is a xorshift128 of our own seeding, so a seed gives the same numbers on every
// platform and standard library. One instance is current per run (Current<Random>).
#include "platform/base/Current.h"

#include <cstdint>

namespace Engine {

class Random {
public:
    explicit Random(int seed = 0) { InitState(seed); }

    static Random& Current() { return Engine::Current<Random>::Get(); }
    using Scope = Engine::Current<Random>::Scope;

    void InitState(int seed);

    // [min, max) for max > min; min when they are equal; (max, min] when max < min.
    int Range(int min, int max);
    // [min, max], either order.
    float Range(float min, float max);
    // [0, 1], both ends included.
    float Value();
    // Uniform over all 32-bit values.
    std::uint32_t NextUInt();

private:
    std::uint32_t _x = 0;
    std::uint32_t _y = 0;
    std::uint32_t _z = 0;
    std::uint32_t _w = 0;
};

} // namespace Engine
