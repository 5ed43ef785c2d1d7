#pragma once
// Random numbers with a game-controlled seed, angles and colour packing. Two generators: the
// engine's (Engine::Random) and the system one kept here. InitSeed re-seeds both; the arena does
// it with the wall-clock millisecond at every start, and ListUtils::Shuffle re-uses Seed so that
// one stage shuffles equal-length lists alike.
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace Game::Utilities {
class SystemRandom;
}

namespace Utilities {

class MathUtil {
public:
    // The last seed set (0 before any).
    static int Seed();
    static void InitSeed(int seed);
    // The system generator; seeded from the engine clock's millisecond counter on first use.
    static Game::Utilities::SystemRandom& SystemGenerator();
    // Forgets the system generator, so that its next use seeds it afresh, as in a new process
    // (tests that boot the game more than once in a process).
    static void ResetSystemGenerator();

    // min to max, both included; min when max < min.
    static int RandomSystem(int min, int max);
    // min + (max + 0.0001 - min) * u, u in [0, 1): may slightly exceed max.
    static float RandomSystem(float min, float max);

    // Degrees of the direction from end to start in the x-z plane, from +x towards +z.
    static float GetAngle(Engine::Vector3 start, Engine::Vector3 end);
    // 0xAARRGGBB.
    static Engine::Color IntToColor(int value);
    static int ColorToInt(Engine::Color color);
    // Maps x from [inMin, inMax] to [outMin, outMax]; despite the name, not clamped.
    static float ConvertWithClamp(float x, float inMin, float inMax, float outMin, float outMax);
};

} // namespace Utilities
