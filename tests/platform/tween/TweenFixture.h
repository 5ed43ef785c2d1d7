#pragma once
// A scene, a clock that moves only when told and a tween manager, stepped in the engine loop's order.
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"
#include "platform/tween/TweenManager.h"

#include <gtest/gtest.h>
#include <memory>

class TweenFixture : public testing::Test {
protected:
    static constexpr float kStep = 0.25f; // exact in binary, so times add up without drift

    TweenFixture()
        : _source(new Engine::ManualTimeSource()), clock(std::unique_ptr<Engine::TimeSource>(_source)),
          sceneScope(scene), tweens(clock), tweenScope(tweens) {}

    // One frame: scene updates, normal tweens, scene late updates, late tweens, then the frees.
    void Frame(float seconds = kStep) {
        _source->Advance(seconds);
        clock.BeginFrame();
        scene.RunUpdate();
        tweens.AfterUpdate();
        scene.RunLateUpdate();
        tweens.AfterLateUpdate();
        scene.FlushDestroyed();
    }
    void Frames(int count, float seconds = kStep) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }

private:
    Engine::ManualTimeSource* _source;

protected:
    Engine::Clock clock;
    Engine::Scene scene;
    Engine::Scene::Scope sceneScope;
    Engine::TweenManager tweens;
    Engine::TweenManager::Scope tweenScope;
};
