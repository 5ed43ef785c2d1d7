#pragma once
// The shipped scene booted into the menu, with what the arena tests reach for: the root services,
// entering the arena at a stage, running until something happens, a bot run that looks and taps
// after every frame (as the program runs it), and the analytics and publisher spools.
//
// The fixture's player is a fresh one; tests where a lesson's freeze would stand in the way of what
// they look at call PastTheTutorial() first (every lesson in CompletedStates, in memory).
#include "core/injection/Context.h"
#include "core/states/GameStateManager.h"
#include "core/utilities/MathUtil.h"
#include "game/GameStartBehaviour.h"
#include "game/bot/BotRun.h"
#include "game/manager/GameManager.h"
#include "game/states/GamePlayState.h"
#include "platform/scene/GameObject.h"
#include "platform/services/ProductAnalyticsClient.h"
#include "platform/time/Clock.h"
#include "support/GameFixture.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace ArenaTest {

class ArenaFixture : public TestSupport::GameFixture {
protected:
    static constexpr float kStageSeconds = 90.0f; // more than any stage of the first blocks takes

    ArenaFixture() {
        runtime->Loop().AddEndOfFrame([this] {
            if (bot) bot->Update();
        });
        // Each game boots as a new process would: the tables draw the mini-game's enemy counts
        // from a fresh system generator.
        ::Utilities::MathUtil::ResetSystemGenerator();
        BootMainScene();
        start = GetScene().Find("Game")->GetComponent<Game::GameStartBehaviour>();
    }
    // A player who has been taught every lesson (takes effect at the next arena entry).
    void PastTheTutorial() {
        Hub().Model.CompletedStates.clear();
        for (int state = 0; state < Game::kTutorialStateCount; ++state)
            Hub().Model.CompletedStates.push_back(static_cast<Game::TutorialState>(state));
    }
    // A player who has not been taught anything yet (takes effect at the next arena entry).
    void FreshPlayer() { Hub().Model.CompletedStates.clear(); }
    ~ArenaFixture() override { bot.reset(); }

    Injection::Context& Root() { return *start->Context(); }
    Game::GameManager& Hub() { return *Root().Get<Game::GameManager>(); }
    Game::States::GameStateManager& States() { return *Root().Get<Game::States::GameStateManager>(); }
    Game::States::GamePlayState* Arena() {
        return dynamic_cast<Game::States::GamePlayState*>(States().Current());
    }

    // The arena at `levelIndex`, entered by type as the menu's Play enters it.
    Game::States::GamePlayState& EnterArena(int levelIndex) {
        Hub().Model.LevelIndex = levelIndex;
        States().SwitchToState<Game::States::GamePlayState>();
        return *Arena();
    }

    // Frames until `done` holds after a frame, for at most `seconds` of game time (and at most as
    // many frames as that time at a fortieth of normal speed, so a game that stands still fails
    // instead of hanging).
    template <class F>
    bool RunUntil(F done, float seconds = kStageSeconds) {
        const float end = runtime->GetClock().Time() + seconds;
        const long maxFrames = static_cast<long>(seconds * 60.0f * 40.0f);
        for (long frame = 0; runtime->GetClock().Time() < end && frame < maxFrames; ++frame) {
            Frames(1);
            if (done()) return true;
        }
        return false;
    }

    Game::Bot::BotRun& StartBot(Game::Bot::BotSettings settings, int stages) {
        bot = std::make_unique<Game::Bot::BotRun>(GetScene(), runtime->GetInput(), settings, stages);
        return *bot;
    }
    bool PlayStages(float seconds) {
        return RunUntil([this] { return bot->Done(); }, seconds);
    }

    std::string Spool(std::string_view name) {
        std::ifstream in(data.Path() / Engine::JsonLineSpool::kAnalyticsFolder / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // How many analytics events of exactly this name were tracked.
    int CountEvents(std::string_view event) {
        std::istringstream lines(Spool(Engine::ProductAnalyticsClient::kSpoolName));
        const std::string quoted = "\"" + std::string(event) + "\"";
        int count = 0;
        for (std::string line; std::getline(lines, line);)
            if (line.find(quoted) != std::string::npos) ++count;
        return count;
    }
    nlohmann::json Saved() { return nlohmann::json::parse(store->GetString("model").value_or("null")); }

    Game::GameStartBehaviour* start = nullptr;
    std::unique_ptr<Game::Bot::BotRun> bot;
};

} // namespace ArenaTest
