#pragma once
// The arena on the shipped scene with what the in-game HUD tests reach for: the screen that is up,
// taps on a screen's buttons by their place, a count of clock ticks, the publisher's notices, and
// the block's end brought about the way play brings it (a loss, or the helicopter down with nobody
// left aboard).
#include "game/ArenaFixture.h"

#include "arena/helicopter/HelicopterController.h"
#include "core/listeners/Action.h"
#include "core/timer/Timer.h"
#include "platform/services/VTManager.h"
#include "ui/HudManager.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

class InGameHudTest : public ArenaTest::ArenaFixture {
protected:
    // The screens are looked at without a lesson holding the game.
    InGameHudTest() { PastTheTutorial(); }

    // Frames of 1/60 s the win screen waits (its delay is 1 s of game time), with a margin.
    static constexpr int kWinScreenFrames = 65;

    Engine::GameObject& Widget(std::string_view path) {
        Engine::GameObject* widget = GetScene().Find(path);
        EXPECT_NE(widget, nullptr) << path;
        return *widget;
    }
    bool IsUp(std::string_view path) { return Widget(path).ActiveInHierarchy(); }
    // A finger's tap on the middle of the widget, through the input path.
    void TapOn(std::string_view path) {
        ASSERT_TRUE(IsUp(path)) << path << " is not on the screen";
        Tap(ScreenCenter(Widget(path)));
    }
    template <class T>
    T* Single() {
        return dynamic_cast<T*>(Root().Get<Game::Managers::HudManager>()->OpenedHud());
    }

    void CountTicks() {
        Root().Get<Game::Core::Timer>()->TICK.Add(Game::Core::Action<>::Of<&InGameHudTest::OnTick>(this));
    }
    void StopCountingTicks() {
        Root().Get<Game::Core::Timer>()->TICK.Remove(Game::Core::Action<>::Of<&InGameHudTest::OnTick>(this));
    }
    void OnTick() { ++ticks; }

    // The publisher's notices in order: "started N" or "finished true|false".
    std::vector<std::string> Notices() {
        std::istringstream lines(Spool(Engine::VTManager::kSpoolName));
        std::vector<std::string> notices;
        for (std::string line; std::getline(lines, line);) {
            auto json = nlohmann::json::parse(line);
            if (json["type"] == "game_started")
                notices.push_back("started " + std::to_string(json["properties"]["level"].get<int>()));
            else if (json["type"] == "game_finished")
                notices.push_back(std::string("finished ") +
                                  (json["properties"]["levelComplete"].get<bool>() ? "true" : "false"));
        }
        return notices;
    }
    // The notices sent after the first `from`.
    std::vector<std::string> NoticesSince(std::size_t from) {
        std::vector<std::string> all = Notices();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
    }

    // The lose screen of the stage `levelIndex`, up.
    void LoseAt(int levelIndex) {
        EnterArena(levelIndex);
        Hub().FireLostGame();
        Frames(2);
        ASSERT_TRUE(IsUp("Hud/Win/LosePanel"));
    }
    // The last stage of the first block won: the helicopter down, nobody aboard, the screen up.
    void WinTheFirstBlock() {
        EnterArena(2);
        Hub().IsNextWave = false;
        Hub().FireEndGame();
        Hub().Helicopter->FireKill();
        Hub().Model.EnemyEscapedInHelicopterDefault = 0;
        Hub().Model.EnemyEscapedInHelicopterTank = 0;
        Hub().Model.SetChanged();
        Hub().FireEndGame();
        ASSERT_TRUE(Arena()->IsWon());
        Frames(kWinScreenFrames);
        ASSERT_TRUE(IsUp("Hud/Win/WinPanel"));
    }

    int ticks = 0;
};
