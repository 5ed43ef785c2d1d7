#include "guidance/GuidanceFixture.h"

#include "platform/text/FloatingTextDisplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using GuidanceTest::GuidanceFixture;

class MessageModuleTest : public GuidanceFixture {
protected:
    void SetUp() override { PastTheTutorial(); }
    int Shown(std::string_view text) {
        int count = 0;
        for (const Engine::FloatingText& shown : Engine::FloatingTextDisplay::Current().Texts())
            if (shown.text == text) ++count;
        return count;
    }
    void Wait(float seconds) { Frames(static_cast<int>(seconds * 60.0f)); }
};

// A series of kills as the hub brings them: bullet kills (with or without a head hit) and explosions
// with the number they killed, some game time apart.
TEST_F(MessageModuleTest, KillSeriesAreAnnouncedAndReported) {
    struct Kill {
        float after; // seconds after the kill before
        int count;   // 0: a bullet kill, else an explosion's count
        bool headshot;
    };
    struct Case {
        const char* name;
        std::vector<Kill> kills;
        int headshots, doubles, triples, rampages; // texts shown at the end
        int doubleEvents, tripleEvents, rampageEvents;
    };
    const std::vector<Case> cases = {
        {"two head shots", {{0, 0, true}, {0.5f, 0, true}}, 2, 1, 0, 0, 1, 0, 0},
        {"a third kill replaces the double",
         {{0, 0, true}, {0.5f, 0, true}, {0.5f, 0, false}},
         2,
         0,
         1,
         0,
         1,
         1,
         0},
        {"an explosion of two after a shot", {{0, 0, false}, {0.5f, 2, false}}, 0, 0, 1, 0, 0, 1, 0},
        {"four and five",
         {{0, 0, false}, {0.3f, 0, false}, {0.3f, 0, false}, {0.3f, 0, false}, {0.3f, 0, false}},
         0,
         0,
         0,
         1,
         1,
         1,
         2},
        {"too slow for a series", {{0, 0, false}, {2.0f, 0, false}}, 0, 0, 0, 0, 0, 0, 0},
    };
    int doubles = 0, triples = 0, rampages = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterArena(0); // a new stage: a new series, long before the stage can end
        Engine::FloatingTextDisplay::Current().ClearAll();
        for (const Kill& kill : c.kills) {
            Wait(kill.after);
            if (kill.count == 0)
                Hub().FireEnemyKill({0.0f, 1.0f, 5.0f}, kill.headshot);
            else
                Hub().FireEnemiesKill({0.0f, 1.0f, 5.0f}, kill.count);
        }
        EXPECT_EQ(Shown("Headshot"), c.headshots);
        EXPECT_EQ(Shown("DOUBLE KILL"), c.doubles);
        EXPECT_EQ(Shown("TRIPLE KILL"), c.triples);
        EXPECT_EQ(Shown("RAMPAGE"), c.rampages);
        doubles += c.doubleEvents;
        triples += c.tripleEvents;
        rampages += c.rampageEvents;
        EXPECT_EQ(CountEvents("double_kill_1"), doubles);
        EXPECT_EQ(CountEvents("triple_kill_1"), triples);
        EXPECT_EQ(CountEvents("rampage_1"), rampages);
    }
}

} // namespace
