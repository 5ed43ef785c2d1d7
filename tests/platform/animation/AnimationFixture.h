#pragma once
// A scene with a small rig (Unit > Body > Arm), a clock that moves only when told and an animation
// system, plus helpers to build clips and controllers by hand.
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class AnimationFixture : public testing::Test {
protected:
    AnimationFixture()
        : _source(new Engine::ManualTimeSource()), clock(std::unique_ptr<Engine::TimeSource>(_source)),
          sceneScope(scene), animation(clock), animationScope(animation) {
        unit = scene.CreateGameObject("Unit");
        body = &scene.CreateGameObject("Body", &unit->GetTransform())->GetTransform();
        arm = &scene.CreateGameObject("Arm", body)->GetTransform();
    }

    // A clip holding the arm at one yaw.
    static std::shared_ptr<Engine::AnimationClip> Hold(float yaw, float length, bool loop = true) {
        auto clip = std::make_shared<Engine::AnimationClip>("hold", length, loop);
        clip->AddRotationKey("Arm", 0, Engine::Quaternion::Euler(0, yaw, 0));
        return clip;
    }

    static std::shared_ptr<Engine::AnimatorController>
    Controller(std::vector<std::pair<std::string, std::shared_ptr<Engine::AnimationClip>>> states) {
        auto controller = std::make_shared<Engine::AnimatorController>();
        for (auto& [name, clip] : states) controller->AddState(name, clip);
        return controller;
    }

    // The arm's yaw in (-180, 180].
    float ArmYaw() const {
        Engine::Vector3 f = arm->LocalRotation() * Engine::Vector3::Forward();
        return std::atan2(f.x, f.z) * Engine::kRad2Deg;
    }

    // One frame's scene updates and animation, as the engine loop runs them.
    void Frame(float seconds) {
        _source->Advance(seconds);
        clock.BeginFrame();
        scene.RunUpdate();
        animation.AfterUpdate();
        scene.RunLateUpdate();
        scene.FlushDestroyed();
    }

private:
    Engine::ManualTimeSource* _source;

protected:
    Engine::Clock clock;
    Engine::Scene scene;
    Engine::Scene::Scope sceneScope;
    Engine::AnimationSystem animation;
    Engine::AnimationSystem::Scope animationScope;
    Engine::GameObject* unit;
    Engine::Transform* body;
    Engine::Transform* arm;
};
