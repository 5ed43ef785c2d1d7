/*
 * Checks which collider each of the view's raycasts reports when objects of several layers stand
 * in one line. The fixture names the layers, lines the objects up along +z and steps the runtime
 * once so that the view can start. The test then sends one ray from the screen centre through all
 * the casts, and two more rays parallel to it to probe their reach.
 */
#include "ui/GameView.h"

#include "platform/app/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::RaycastHit;
using Engine::Vector3;

// A camera at the origin looking down +z, with something of every layer in front of it.
class GameViewRaycast : public ::testing::Test {
protected:
    GameViewRaycast() {
        // The names must be registered before the objects are built, since the helpers below look
        // the layer numbers up by name, and before the step that starts the view.
        Engine::Layers::SetName(8, "Unit");
        Engine::Layers::SetName(9, "Floor");
        Engine::Layers::SetName(10, "Player");
        Engine::Layers::SetName(12, "ItemCollide");
        Engine::Layers::SetName(13, "ItemNoCollide");

        Engine::GameObject* cameraObject = Scene().CreateGameObject("MainCamera");
        auto* camera = cameraObject->AddComponent<Engine::Camera>();
        view = Scene().CreateGameObject("Game")->AddComponent<Game::UI::GameView>();
        view->SetCamera(camera);

        // The nearest object on the centre line, and on the enemy's layer: a cast that counted
        // triggers would report it at 3 instead of the crate at 5 or the enemy at 10.
        Sphere("ghost", 3, "Unit")->SetIsTrigger(true);
        Box("crate", 5, "ItemCollide");
        // Stands with the crate between the camera and the enemy, so the enemy cast has to pass
        // through both to succeed.
        Box("sign", 7, "ItemNoCollide");
        Sphere("enemy", 10, "Unit");
        Box("sniper", 15, "Player");
        Box("street", 20, "Floor");
        // Three units to the side, so the centre ray misses it and a parallel ray at x = 3 meets
        // nothing else.
        Sphere("far enemy", 120, "Unit", 3.0f);
        runtime->Step(Engine::Runtime::kHeadlessFrameSeconds); // the view starts: layer masks
    }

    Engine::Scene& Scene() { return runtime->GetScene(); }
    // Depth comes before the sideways offset in these helpers, because most objects stay at x = 0.
    Engine::GameObject* At(const char* name, float z, float x) {
        Engine::GameObject* o = Scene().CreateGameObject(name);
        o->GetTransform().SetPosition({x, 0.0f, z});
        return o;
    }
    // Returns the collider so that the caller can adjust it, as the ghost's trigger flag is.
    Engine::BoxCollider* Box(const char* name, float z, const char* layer) {
        Engine::GameObject* o = At(name, z, 0.0f);
        o->SetLayer(Engine::Layers::NameToLayer(layer));
        return o->AddComponent<Engine::BoxCollider>();
    }
    Engine::SphereCollider* Sphere(const char* name, float z, const char* layer, float x = 0.0f) {
        Engine::GameObject* o = At(name, z, x);
        o->SetLayer(Engine::Layers::NameToLayer(layer));
        return o->AddComponent<Engine::SphereCollider>();
    }
    static std::string Name(const RaycastHit& hit) { return hit.collider->GetGameObject().Name(); }

    std::unique_ptr<Engine::Runtime> runtime = Engine::Runtime::CreateHeadless(0);
    Game::UI::GameView* view = nullptr;
};

TEST_F(GameViewRaycast, EachCastSeesOnlyItsLayersNearestFirstAndIgnoresTriggers) {
    const Engine::Screen& screen = runtime->GetScreen();
    // Half the width and half the height is the centre at whatever size the headless screen has.
    Engine::Ray ray = view->GetScreenRay({screen.Width() * 0.5f, screen.Height() * 0.5f});
    EXPECT_NEAR(Vector3::Distance(ray.direction, Vector3::Forward()), 0.0f, 1e-4f)
        << "the screen centre looks along the camera's forward axis";

    RaycastHit hit;
    ASSERT_TRUE(view->RaycastAll(ray, hit));
    EXPECT_EQ(Name(hit), "crate") << "the trigger in front is ignored";
    // The crate at 5 hides the enemy at 10, so a prop blocks this cast.
    ASSERT_TRUE(view->RaycastItemAndEnemy(ray, hit));
    EXPECT_EQ(Name(hit), "crate");
    // The same ray now reaches 10, past the crate at 5 and the sign at 7, so the layer filter
    // decides and not the distance alone.
    ASSERT_TRUE(view->RaycastEnemy(ray, hit));
    EXPECT_EQ(Name(hit), "enemy") << "never a prop or the floor";
    ASSERT_TRUE(view->RaycastPlayer(ray, hit));
    EXPECT_EQ(Name(hit), "sniper");
    // The street is the farthest object on the line, at 20, with four solid colliders in front of
    // it that this cast must skip.
    ASSERT_TRUE(view->RaycastFloor(ray, hit));
    EXPECT_EQ(Name(hit), "street");

    // Only the far enemy lies on this line, 120 units out: beyond the casts' reach.
    Engine::Ray aside{{3.0f, 0.0f, 0.0f}, Vector3::Forward()};
    EXPECT_FALSE(view->RaycastEnemy(aside, hit));
    EXPECT_FALSE(view->RaycastAll(aside, hit));
    // The same line started at z = 30 leaves 90 units to the enemy's centre instead of 120. The
    // hit shows that the two misses above came from distance, not from the layer or the aim.
    Engine::Ray close{{3.0f, 0.0f, 30.0f}, Vector3::Forward()};
    ASSERT_TRUE(view->RaycastEnemy(close, hit));
    EXPECT_EQ(Name(hit), "far enemy");
}

} // namespace
