/*
 * Finds a screen's button, waits, then taps its centre; the derived phases only choose the button.
 * Leave clears _seenAt, so a screen that comes up again gets a full reading pause.
 */
#include "game/bot/ButtonPhase.h"

#include "game/bot/BotEyes.h"
#include "game/bot/BotHand.h"
#include "game/states/GameMenuState.h"
#include "ui/hud/MenuHudView.h"
#include "ui/hud/WinHudView.h"

#include <algorithm>

namespace Game::Bot {

namespace {
// Taps on a button scatter over a tenth of its smaller side.
constexpr float kButtonSpread = 0.1f;
} // namespace

void ButtonPhase::Play(BotTools& tools) {
    Engine::Rect rect;
    if (!FindTarget(tools, rect)) return;
    if (_seenAt < 0.0f) {
        // Timed once, at first sight: setting this each frame would keep pushing the tap away.
        _seenAt = tools.now;
        _waitSeconds = kReadingSeconds + tools.Reaction();
    }
    if (tools.now < _seenAt + _waitSeconds) return;
    const Engine::Vector2 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    tools.hand.Tap(centre, kButtonSpread * std::min(rect.width, rect.height));
    // The tap restarts the clock, so a button still there is pressed again 1.5 seconds later,
    // without a new reading pause.
    _seenAt = tools.now;
    _waitSeconds = kRetrySeconds;
}

bool MenuPhase::FindTarget(BotTools& tools, Engine::Rect& rect) {
    if (dynamic_cast<States::GameMenuState*>(tools.eyes.CurrentState()) == nullptr) return false;
    return tools.eyes.FindButton<UI::Hud::MenuHudView>("Play", rect);
}

bool EndScreenPhase::FindTarget(BotTools& tools, Engine::Rect& rect) {
    return tools.eyes.FindButton<UI::Hud::WinHudView>("Next", rect) ||
           tools.eyes.FindButton<UI::Hud::WinHudView>("Restart", rect);
}

} // namespace Game::Bot
