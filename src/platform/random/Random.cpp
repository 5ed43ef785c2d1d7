/*
 * Steps four words of xorshift state and maps the 32-bit results onto floats and integer ranges.
 * Every draw goes through NextUInt(), so the number and order of calls decide all later results.
 */
#include "platform/random/Random.h"

namespace Engine {

void Random::InitState(int seed) {
    // Each word from the previous by the classic 32-bit multiplier; never all zero.
    _x = static_cast<std::uint32_t>(seed);
    _y = _x * 1812433253u + 1u;
    _z = _y * 1812433253u + 1u;
    _w = _z * 1812433253u + 1u;
}

std::uint32_t Random::NextUInt() {
    std::uint32_t t = _x ^ (_x << 11);
    _x = _y;
    _y = _z;
    _z = _w;
    _w = _w ^ (_w >> 19) ^ t ^ (t >> 8);
    return _w;
}

float Random::Value() {
    // Keeps 23 bits and divides by the largest such value, so 0x7FFFFF gives exactly 1.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
    // Equal bounds return without a draw, so the sequence does not advance.
    if (min == max) return min;
    if (max > min) {
        auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(static_cast<std::int64_t>(min) + NextUInt() % span);
    }
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(min) - max);
    // Range(5, 2) has span 3 and yields 5, 4 or 3.
    return static_cast<int>(static_cast<std::int64_t>(min) - NextUInt() % span);
}

} // namespace Engine
