#pragma once
// How well the bot plays. Skill runs from 0 (slow to react, taps wide of the mark) to 1 (quick and
// precise, but still human: a reaction takes a quarter of a second and taps scatter a little).
// The seed drives the bot's own random numbers only, never the game's.
#include <cstdint>

namespace Game::Bot {

struct BotSettings {
    float skill = 0.7f;
    std::uint32_t seed = 0;
    // False: the bot watches but never taps the field (menus and end screens it still uses).
    bool shoots = true;

    float Skill() const { return skill < 0.0f ? 0.0f : (skill > 1.0f ? 1.0f : skill); }
    // Mean seconds from seeing something to tapping it.
    float ReactionSeconds() const { return 0.85f - 0.6f * Skill(); }
    // Shortest real time between two taps on the field.
    float TapIntervalSeconds() const { return 0.55f - 0.2f * Skill(); }
    // Spread of a tap around the aimed point, as a fraction of the screen's height.
    float AimErrorFraction() const { return 0.003f + 0.035f * (1.0f - Skill()); }
};

} // namespace Game::Bot
