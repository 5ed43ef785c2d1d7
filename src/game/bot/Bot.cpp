/*
 * Sets up the phases in order of precedence and, each frame, hands the first one that is on a
 * fresh set of tools. The tools hold one clock value for the whole frame. Aim errors and timings
 * draw on one random source, seeded from the settings and shared with the hand.
 */
#include "game/bot/Bot.h"

#include "game/bot/ArenaPhase.h"
#include "game/bot/BotHand.h"
#include "game/bot/ButtonPhase.h"
#include "game/bot/HelicopterPhase.h"
#include "game/bot/LessonPhase.h"
#include "game/bot/MiniGamePhase.h"
#include "platform/math/Vector2.h"
#include "platform/random/Random.h"
#include "platform/render/Screen.h"
#include "platform/time/Clock.h"

namespace Game::Bot {

namespace {
constexpr float kReactionJitter = 0.25f;
// A person's taps are not evenly spaced.
constexpr float kIntervalJitterLow = 0.9f;
constexpr float kIntervalJitterHigh = 1.2f;
} // namespace

// A mean of 0.4 s gives 0.3 to 0.5 s.
float BotTools::Reaction() const {
    const float mean = settings.ReactionSeconds();
    return mean * random.Range(1.0f - kReactionJitter, 1.0f + kReactionJitter);
}

// On a screen 960 pixels high a fraction of 0.02 spreads taps by 19.2 pixels; with no screen the
// spread is zero.
void BotTools::AimedTap(Engine::Vector2 point) const {
    Engine::Screen* screen = Engine::Screen::TryCurrent();
    const float height = screen != nullptr ? static_cast<float>(screen->Height()) : 0.0f;
    hand.Tap(point, settings.AimErrorFraction() * height);
}

// With an interval of 0.5 s at time 10, the next tap falls between 10.45 and 10.6.
float BotTools::NextTapTime() const {
    return now + settings.TapIntervalSeconds() * random.Range(kIntervalJitterLow, kIntervalJitterHigh);
}

Bot::Bot(Engine::Scene& scene, Engine::Input& input, BotSettings settings)
    : _settings(settings), _random(static_cast<int>(settings.seed)), _eyes(scene), _hand(input, _random) {
    // The end screen first: it lies over the arena.
    AddPhase(std::make_unique<EndScreenPhase>());
    // A lesson stops the game until it is answered.
    AddPhase(std::make_unique<LessonPhase>());
    AddPhase(std::make_unique<MenuPhase>());
    AddPhase(std::make_unique<ArenaPhase>());
    AddPhase(std::make_unique<MiniGamePhase>());
    AddPhase(std::make_unique<HelicopterPhase>());
}

Bot::~Bot() = default;

void Bot::AddPhase(std::unique_ptr<BotPhase> phase) {
    _phases.push_back(std::move(phase));
}

void Bot::Update() {
    BotTools tools{_eyes, _hand, _random, _settings, Engine::Clock::Current().UnscaledTime()};
    BotPhase* on = nullptr;
    for (const auto& phase : _phases) {
        if (phase->IsOn(tools)) {
            on = phase.get();
            break;
        }
    }
    // The old phase forgets its state before the new one plays, and also when no phase is on.
    if (on != _playing && _playing != nullptr) _playing->Leave();
    _playing = on;
    if (on != nullptr) on->Play(tools);
}

} // namespace Game::Bot
