#pragma once
// A scene with the services the render model reads: a 540x960 screen, a render world and a clock
// that moves only when told.
#include "platform/render/RenderWorld.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"

#include <gtest/gtest.h>

#include <memory>

class RenderTest : public ::testing::Test {
protected:
    RenderTest() : clock(std::make_unique<Engine::ManualTimeSource>()) {}

    // One frame of `seconds` through the systems the render world drives.
    void Frame(float seconds) {
        static_cast<Engine::ManualTimeSource&>(clock.Source()).Advance(seconds);
        clock.BeginFrame();
        world.AfterUpdate();
        world.AfterLateUpdate();
    }

    Engine::Clock clock;
    Engine::Clock::Scope clockScope{clock};
    Engine::Screen screen{540, 960};
    Engine::Screen::Scope screenScope{screen};
    Engine::RenderWorld world;
    Engine::RenderWorld::Scope worldScope{world};
    Engine::Scene scene;
    Engine::Scene::Scope sceneScope{scene};
};
