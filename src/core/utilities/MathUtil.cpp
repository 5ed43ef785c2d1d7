/*
 * Keeps one seed and one lazily created generator in shared state, and draws ranged numbers from
 * it. InitSeed replaces both and the engine's generator state together. The angle, colour and
 * mapping helpers use none of that state.
 */
#include "core/utilities/MathUtil.h"

#include "core/utilities/SystemRandom.h"
#include "platform/random/Random.h"
#include "platform/time/Clock.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace Utilities {
namespace {

struct State {
    int seed = 0;
    std::optional<Game::Utilities::SystemRandom> random;
};

State& Shared() {
    static State state;
    return state;
}

} // namespace

int MathUtil::Seed() {
    return Shared().seed;
}

void MathUtil::InitSeed(int seed) {
    State& s = Shared();
    s.seed = seed;
    s.random.emplace(seed);
    Engine::Random::Current().InitState(seed);
}

// The reference points into the shared optional, so do not hold it across ResetSystemGenerator.
Game::Utilities::SystemRandom& MathUtil::SystemGenerator() {
    State& s = Shared();
    if (!s.random) {
        Engine::Clock* clock = Engine::Current<Engine::Clock>::TryGet();
        s.random.emplace(clock ? clock->SystemMilliseconds() : 0);
    }
    return *s.random;
}

// The stored seed and the engine's generator stay as they are.
void MathUtil::ResetSystemGenerator() {
    Shared().random.reset();
}

int MathUtil::RandomSystem(int min, int max) {
    Game::Utilities::SystemRandom& random = SystemGenerator();
    if (max <= min) return min;
    // 64-bit arithmetic is needed: the full int range spans 4294967296 values, one more than a
    // 32-bit bound can hold, hence the raw draw below.
    std::int64_t span = static_cast<std::int64_t>(max) - min + 1;
    if (span > 0xFFFFFFFFll) return static_cast<int>(random.NextUInt());
    return static_cast<int>(min +
                            static_cast<std::int64_t>(random.NextBelow(static_cast<std::uint32_t>(span))));
}

float MathUtil::RandomSystem(float min, float max) {
    return min + (max + 0.0001f - min) * static_cast<float>(SystemGenerator().NextDouble());
}

float MathUtil::GetAngle(Engine::Vector3 start, Engine::Vector3 end) {
    return std::atan2(start.z - end.z, start.x - end.x) * 57.29578f;
}

Engine::Color MathUtil::IntToColor(int value) {
    // Unsigned, so that shifting a colour with high alpha brings in zeros instead of the sign.
    auto v = static_cast<std::uint32_t>(value);
    return {static_cast<float>((v >> 16u) & 0xFFu) / 255.0f, static_cast<float>((v >> 8u) & 0xFFu) / 255.0f,
            static_cast<float>(v & 0xFFu) / 255.0f, static_cast<float>((v >> 24u) & 0xFFu) / 255.0f};
}

int MathUtil::ColorToInt(Engine::Color color) {
    // The cast truncates: 0.5 gives 127, not 128.
    auto channel = [](float c) { return static_cast<std::uint32_t>(static_cast<int>(c * 255.0f)) & 0xFFu; };
    std::uint32_t packed =
        (channel(color.a) << 24u) | (channel(color.r) << 16u) | (channel(color.g) << 8u) | channel(color.b);
    return static_cast<int>(packed);
}

// inMin and inMax must differ. Mapping 15 from [0, 10] to [100, 200] gives 250.
float MathUtil::ConvertWithClamp(float x, float inMin, float inMax, float outMin, float outMax) {
    return (x - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
}

} // namespace Utilities
