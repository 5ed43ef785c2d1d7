/*
 * Runs components inside a real Scene, stepping it with RunUpdate, and checks a steady rotation
 * and the start and release hooks. The scene and its scope come first in each test, before objects
 * are created.
 */
#include "core/utilities/BehaviourComponent.h"
#include "core/utilities/PassiveRotate.h"

#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

namespace {

TEST(PassiveRotate, TurnsByAFixedStepEveryFrame) {
    Engine::Scene scene;
    Engine::Scene::Scope scope(scene);
    auto* rotate = scene.CreateGameObject("Fan")->AddComponent<Game::Utilities::PassiveRotate>();
    rotate->axis = Game::Utilities::RotationAxis::yAxis;
    // Counts as degrees per update, not per second: RunUpdate is given no frame time, and three
    // calls make 30.
    rotate->rotationSpeed = 10.0f;
    for (int i = 0; i < 3; ++i) scene.RunUpdate();
    Engine::Vector3 euler = rotate->GetTransform().LocalEulerAngles();
    EXPECT_NEAR(euler.y, 30.0f, 1e-3f);
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
}

struct Counts {
    int starts = 0;
    int releases = 0;
};

struct Probe : Core::BehaviourComponent {
    // Points outside the component, so the totals can still be read once the probe is destroyed.
    // It must be set before the first update, because OnStart writes through it.
    Counts* counts = nullptr;
    void OnStart() override { ++counts->starts; }
    void OnReleaseResources() override { ++counts->releases; }
};

TEST(BehaviourComponent, StartsOnceAndReleasesAtMostOnce) {
    Engine::Scene scene;
    Engine::Scene::Scope scope(scene);
    struct Case {
        const char* name;
        bool releasedEarly;
    };
    for (Case c : {Case{"destroyed", false}, Case{"destroy hook already ran", true}}) {
        SCOPED_TRACE(c.name);
        Counts counts;
        Engine::GameObject* object = scene.CreateGameObject("View");
        auto* probe = object->AddComponent<Probe>();
        probe->counts = &counts;
        scene.RunUpdate();
        scene.RunUpdate();
        EXPECT_EQ(counts.starts, 1);
        // Calls the hook by hand, so the scene's own destruction below comes second and must not
        // release again.
        if (c.releasedEarly) probe->OnDestroy();
        scene.Destroy(object);
        scene.FlushDestroyed();
        EXPECT_EQ(counts.releases, 1);
    }
}

} // namespace
