/*
 * Gives each test a fresh world and scene, both current for the whole test. Physics time moves
 * only when a test steps the world, and Steps runs no scene updates along with it. Box and Sphere
 * build on Object, and BoxBody on Box, so an object is placed before it gets its components.
 */
#pragma once
// A scene with a current physics world, and helpers that build objects with colliders.
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <string>

namespace PhysicsTesting {

inline constexpr float kStep = 0.02f;

class PhysicsFixture : public ::testing::Test {
protected:
    Engine::GameObject* Object(const std::string& name, Engine::Vector3 position,
                               Engine::Transform* parent = nullptr) {
        Engine::GameObject* o = scene.CreateGameObject(name, parent);
        // Set after parenting, in world space: a child asked for at (0, 3, 0) under a parent at
        // (0, 2, 0) ends up at height 3, not 5.
        o->GetTransform().SetPosition(position);
        return o;
    }
    Engine::BoxCollider* Box(const std::string& name, Engine::Vector3 position,
                             Engine::Vector3 size = Engine::Vector3::One()) {
        auto* box = Object(name, position)->AddComponent<Engine::BoxCollider>();
        box->SetSize(size);
        return box;
    }
    Engine::SphereCollider* Sphere(const std::string& name, Engine::Vector3 position, float radius = 0.5f) {
        auto* sphere = Object(name, position)->AddComponent<Engine::SphereCollider>();
        sphere->SetRadius(radius);
        return sphere;
    }
    // A free box body of mass 1.
    Engine::Rigidbody* BoxBody(const std::string& name, Engine::Vector3 position,
                               Engine::Vector3 size = Engine::Vector3::One()) {
        Engine::BoxCollider* box = Box(name, position, size);
        return box->GetGameObject().AddComponent<Engine::Rigidbody>();
    }
    void Steps(int count, float step = kStep) {
        // Simulate is called directly, so this steps even with automatic simulation off.
        for (int i = 0; i < count; ++i) world.Simulate(step);
    }

    // The world outlives the scene, as a runner's does.
    Engine::PhysicsWorld world;
    // Declared right after the world, so it ends before the world does and only after the scene is
    // gone.
    Engine::PhysicsWorld::Scope worldScope{world};
    Engine::Scene scene;
    Engine::Scene::Scope sceneScope{scene};
};

} // namespace PhysicsTesting
