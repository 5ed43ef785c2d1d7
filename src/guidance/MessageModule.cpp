/*
 * Counts kills in a running series and shows the matching floating text, reporting it to analytics
 * as well. Single kills and explosions meet in EnemiesKill, which compares the clock with the
 * deadline left by the previous kill, updates the count and picks the text. A headshot text is
 * shown separately and plays no part in the count.
 */
#include "guidance/MessageModule.h"

#include "analytics/AnalyticManager.h"
#include "core/listeners/Action.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "platform/text/FloatingTextDisplay.h"
#include "platform/time/Clock.h"

#include <string>

namespace Game::Modules {

using Core::Action;

namespace {

// Without a current display the message is dropped, while counting and analytics go on.
void Show(std::string_view text, int style, Engine::Vector3 position) {
    if (Engine::FloatingTextDisplay* texts = Engine::FloatingTextDisplay::TryCurrent())
        texts->Show(std::string(text), style, position);
}

} // namespace

MessageModule::MessageModule() = default;

MessageModule::~MessageModule() = default;

void MessageModule::Injections(Injection::Fields& fields) {
    fields.Add(_gameManager);
    fields.Add(_config);
    fields.Add(_analyticManager);
}

void MessageModule::Initialize() {
    _timerToNextKill = 0.0f;
    _killCount = 0;
    // The headshot style is left out, so a series text does not wipe the "Headshot" of the same
    // kill.
    _textStyles = {kDoubleKillStyle, kTripleKillStyle, kRampageStyle};
    _killTimer = _config->GetValue(Config::GameParam::CountKillTimer);
    _gameManager->ENEMY_KILL.Add(Action<Engine::Vector3, bool>::Of<&MessageModule::EnemyKill>(this));
    _gameManager->ENEMIES_KILL.Add(Action<Engine::Vector3, int>::Of<&MessageModule::EnemiesKill>(this));
    _subscribed = true;
}

void MessageModule::Dispose() {
    // Makes a second Dispose, or one without Initialize, do nothing.
    if (!_subscribed) return;
    _gameManager->ENEMY_KILL.Remove(Action<Engine::Vector3, bool>::Of<&MessageModule::EnemyKill>(this));
    _gameManager->ENEMIES_KILL.Remove(Action<Engine::Vector3, int>::Of<&MessageModule::EnemiesKill>(this));
    _subscribed = false;
}

void MessageModule::EnemyKill(Engine::Vector3 position, bool isHeadshot) {
    if (isHeadshot) Show(kFirstHeadshotText, kHeadshotStyle, position);
    EnemiesKill(position, 1);
}

void MessageModule::EnemiesKill(Engine::Vector3 position, int count) {
    const float now = Engine::Clock::Current().Time();
    // The deadline itself is too late: with a timer of 2 seconds and a kill at 10.0, one at 11.9
    // continues the series and one at 12.0 starts afresh.
    if (_timerToNextKill <= now) _killCount = 0;
    // An explosion adds its whole number at once, so three victims in a new series go straight to
    // the triple text, and two after an earlier two give 4, a rampage.
    _killCount += count;
    _timerToNextKill = now + _killTimer;
    // LevelIndex counts from 0; analytics gets the number counted from 1.
    const int level = _gameManager->Model.LevelIndex + 1;
    if (_killCount == 3) {
        TextDispouse();
        Show(kTripleKillText, kTripleKillStyle, position);
        _analyticManager->EventTripleKill(level);
    } else if (_killCount == 2) {
        TextDispouse();
        Show(kDoubleKillText, kDoubleKillStyle, position);
        _analyticManager->EventDoubleKill(level);
    } else if (_killCount > 3) {
        // Each further kill in the series comes here again, so the text is renewed and the event
        // reported every time.
        TextDispouse();
        Show(kRampageText, kRampageStyle, position);
        _analyticManager->EventRampage(level);
    }
}

void MessageModule::TextDispouse() {
    Engine::FloatingTextDisplay* texts = Engine::FloatingTextDisplay::TryCurrent();
    if (texts == nullptr) return;
    for (int style : _textStyles) texts->Clear(style);
}

} // namespace Game::Modules
