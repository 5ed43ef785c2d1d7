#pragma once
// A tutorial lesson as the bot plays it: while a hint's hand is on the screen (the game stands
// still until the player acts), it reads the lesson for a moment and taps where the hand points,
// as a person follows the hint. It taps again if the hint is still up a while later.
#include "game/bot/BotPhase.h"
#include "platform/math/Vector2.h"

#include <vector>

namespace Game::Bot {

class LessonPhase final : public BotPhase {
public:
    static constexpr float kReadingSeconds = 0.5f;
    static constexpr float kRetrySeconds = 1.5f;

    bool IsOn(BotTools& tools) override;
    void Play(BotTools& tools) override;
    void Leave() override { _seenAt = -1.0f; }

private:
    std::vector<Engine::Vector2> _hints;
    float _seenAt = -1.0f;
    float _waitSeconds = 0.0f;
};

} // namespace Game::Bot
