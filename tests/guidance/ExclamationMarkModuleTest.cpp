/*
 * Follows marks over enemies through their whole life: a hub event creates one with an expiry
 * time, the next frame places it, and a kill, an escape or the passing of its time removes it.
 * Marks are looked up by the transform they follow, so plain scene objects can play the enemies.
 */
#include "guidance/GuidanceFixture.h"

#include "guidance/ExclamationMarkView.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

namespace {

using Engine::Vector3;
using Game::Modules::ExclamationMarkModule;
using Game::Modules::ExclamationMarkView;
using GuidanceTest::GuidanceFixture;

class ExclamationMarkModuleTest : public GuidanceFixture {
protected:
    void SetUp() override {
        PastTheTutorial();
        EnterArena(0);
    }
    ExclamationMarkModule& Marks() { return Module<ExclamationMarkModule>(); }
    Engine::Transform* Target(const char* name, Vector3 at) {
        Engine::GameObject* object = GetScene().CreateGameObject(name);
        object->GetTransform().SetPosition(at);
        return &object->GetTransform();
    }
    ExclamationMarkView* MarkOver(const Engine::Transform* target) {
        for (ExclamationMarkView* mark : Marks().Icons())
            if (mark->Target == target) return mark;
        // Null is an ordinary answer here; the test uses it to see that a mark has gone.
        return nullptr;
    }
};

TEST_F(ExclamationMarkModuleTest, AMarkHangsOverItsEnemyUntilTheKillOrItsTime) {
    Engine::Transform* killed = Target("Killed", {1.0f, 0.0f, 4.0f});
    Engine::Transform* late = Target("Late", {-1.0f, 0.0f, 4.0f});
    const float now = Engine::Clock::Current().Time();
    // The first argument is a moment on the game clock, not a duration, hence the sum with now.
    Hub().FireAddNewIcon(now + 10.0f, killed);
    Hub().FireAddNewIcon(now + 0.5f, late);
    ASSERT_NE(MarkOver(killed), nullptr);
    EXPECT_LT(MarkOver(killed)->GetTransform().Position().y, -50.0f) << "parked until the next frame";
    Frames(1);
    // The mark sits 0.85 above its target: y goes from 0 to 0.85, while x and z are the target's
    // own.
    EXPECT_EQ(MarkOver(killed)->GetTransform().Position(), Vector3(1.0f, 0.85f, 4.0f));

    Hub().FireKill(killed->Position(), {}, killed);
    EXPECT_EQ(MarkOver(killed), nullptr) << "gone with the kill";
    EXPECT_NE(MarkOver(late), nullptr);
    // At 60 frames a second, 40 frames are about 0.67 seconds, which is past the 0.5 given to this
    // mark.
    Frames(40);
    EXPECT_EQ(MarkOver(late), nullptr) << "gone when its time has passed";

    // now still holds the starting time, yet now + 10 is far enough ahead that expiry cannot be
    // what removes this mark.
    Hub().FireAddNewIcon(now + 10.0f, late);
    Hub().FireEnemyInFogOrHelicopter(late->Position(), {}, late);
    EXPECT_EQ(MarkOver(late), nullptr) << "gone when the enemy gets away";
}

} // namespace
