#include "game/bot/LessonPhase.h"

#include "game/bot/BotEyes.h"
#include "game/bot/BotHand.h"

namespace Game::Bot {

namespace {
// A person aims at the fingertip, give or take a few pixels.
constexpr float kTapSpreadPixels = 4.0f;
} // namespace

bool LessonPhase::IsOn(BotTools& tools) {
    if (!tools.settings.shoots) return false;
    tools.eyes.LookAtHints(_hints);
    return !_hints.empty();
}

void LessonPhase::Play(BotTools& tools) {
    if (_seenAt < 0.0f) {
        _seenAt = tools.now;
        _waitSeconds = kReadingSeconds + tools.Reaction();
    }
    if (tools.now < _seenAt + _waitSeconds) return;
    const Engine::Vector2 point = _hints.front();
    if (tools.eyes.IsOverUi(point)) return;
    tools.hand.Tap(point, kTapSpreadPixels);
    _seenAt = tools.now;
    _waitSeconds = kRetrySeconds;
}

} // namespace Game::Bot
