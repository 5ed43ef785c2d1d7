#pragma once
// The arena on the shipped scene with the guidance modules it hosts at hand: the tutorial, the
// hints, the marks and the kill messages of the current stage, the clock's time scale, and a
// screen point off the UI where a tap counts as a tap on the game.
#include "game/ArenaFixture.h"

#include "guidance/ExclamationMarkModule.h"
#include "guidance/HintModule.h"
#include "guidance/HintView.h"
#include "guidance/MessageModule.h"
#include "guidance/TutorialModule.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <stdexcept>

namespace GuidanceTest {

class GuidanceFixture : public ArenaTest::ArenaFixture {
protected:
    template <class T>
    T& Module() {
        T* found = Arena() != nullptr ? Arena()->FindModule<T>() : nullptr;
        if (found == nullptr) throw std::logic_error("the arena has no such module");
        return *found;
    }
    Game::Modules::TutorialModule& Tutorial() { return Module<Game::Modules::TutorialModule>(); }
    Game::Modules::HintModule& Hints() { return Module<Game::Modules::HintModule>(); }

    float TimeScale() const { return Engine::Clock::Current().TimeScale(); }
    bool Completed(Game::TutorialState state) {
        const auto& done = Hub().Model.CompletedStates;
        return std::find(done.begin(), done.end(), state) != done.end();
    }
    bool SavedCompleted(Game::TutorialState state) {
        nlohmann::json saved = Saved();
        if (!saved.is_object()) return false;
        for (const auto& value : saved["CompletedStates"])
            if (value.get<int>() == static_cast<int>(state)) return true;
        return false;
    }
    // Every lesson but `state` taught already.
    void OnlyLessonLeft(Game::TutorialState state) {
        auto& done = Hub().Model.CompletedStates;
        done.clear();
        for (int s = 0; s < Game::kTutorialStateCount; ++s)
            if (s != static_cast<int>(state)) done.push_back(static_cast<Game::TutorialState>(s));
    }
    // The first stage with its first wave out of the fog (not yet running).
    void EnterWithWave(int levelIndex = 0) {
        EnterArena(levelIndex);
        ASSERT_TRUE(RunUntil([this] { return !Hub().Enemies.empty(); }));
    }
    Engine::Vector2 OffUi() const {
        const Engine::EventSystem& events = Engine::EventSystem::Current();
        for (float y = 400.0f; y < 900.0f; y += 50.0f)
            for (float x = 20.0f; x < 520.0f; x += 50.0f)
                if (events.FindUnder<Engine::Canvas>({x, y}) == nullptr) return {x, y};
        ADD_FAILURE() << "the whole screen is covered by UI";
        return {};
    }
};

} // namespace GuidanceTest
