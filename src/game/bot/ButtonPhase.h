#pragma once
// The phases that only press a button: Play in the menu, and Next (or Restart, when there is no
// Next) on the end screen. Like a person, the bot takes a moment to read the screen before it taps,
// and taps again if the screen is still up a while later.
#include "game/bot/BotPhase.h"
#include "platform/math/Ray.h"

namespace Game::Bot {

class ButtonPhase : public BotPhase {
public:
    static constexpr float kReadingSeconds = 0.4f;
    static constexpr float kRetrySeconds = 1.5f;

    bool IsOn(BotTools& tools) override {
        Engine::Rect rect;
        return FindTarget(tools, rect);
    }
    void Play(BotTools& tools) override;
    void Leave() override { _seenAt = -1.0f; }

protected:
    // The button to press now, if the phase's screen is up.
    virtual bool FindTarget(BotTools& tools, Engine::Rect& rect) = 0;

private:
    float _seenAt = -1.0f;
    float _waitSeconds = 0.0f;
};

class MenuPhase final : public ButtonPhase {
protected:
    bool FindTarget(BotTools& tools, Engine::Rect& rect) override;
};

class EndScreenPhase final : public ButtonPhase {
protected:
    bool FindTarget(BotTools& tools, Engine::Rect& rect) override;
};

} // namespace Game::Bot
