/*
 * Exercises a pool that holds several templates and picks one by the component type requested.
 * Free copies are queued per type, so a released copy goes back only to requests for its own key.
 * The default sibling position follows the number of distinct types handed out, not the number of
 * copies, and that makes it differ from a simple running index.
 */
#include "core/pool/MultiplyComponentPoolFactory.h"

#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

namespace {

using Game::UI::Pool::ComponentType;
using Game::UI::Pool::MultiplyComponentPoolFactory;

struct Billboard : Engine::Component {};
struct Barrel : Engine::Component {};
// Put on neither template, so that a request for it has nothing to copy.
struct Dumpster : Engine::Component {};

struct MultiPoolFixture : testing::Test {
    Engine::Scene scene;
    Engine::Scene::Scope scope{scene};
    Engine::GameObject* billboard = scene.CreateTemplate("Billboard");
    Engine::GameObject* barrel = scene.CreateTemplate("Barrel");
    Engine::GameObject* content = scene.CreateGameObject("Content");
    MultiplyComponentPoolFactory* pool =
        scene.CreateGameObject("Props")->AddComponent<MultiplyComponentPoolFactory>();

    MultiPoolFixture() {
        billboard->AddComponent<Billboard>();
        barrel->AddComponent<Barrel>();
        // The order matters to the warm-up, which copies the first entry.
        pool->SetPrefabs({billboard, barrel});
        pool->SetContent(&content->GetTransform());
    }
};

TEST_F(MultiPoolFixture, EachTypeComesFromItsTemplateWithItsOwnFreeQueue) {
    Barrel* barrelCopy = pool->Get<Barrel>();
    Billboard* billboardCopy = pool->Get<Billboard>();
    ASSERT_NE(barrelCopy, nullptr);
    ASSERT_NE(billboardCopy, nullptr);
    EXPECT_EQ(barrelCopy->GetGameObject().Name(), "Barrel");
    EXPECT_EQ(billboardCopy->GetGameObject().Name(), "Billboard");

    pool->Release(barrelCopy);
    pool->ReleaseComponent(billboardCopy); // keyed by the exact type
    EXPECT_EQ(pool->CountFree(typeid(Barrel)), 1);
    EXPECT_EQ(pool->CountFree(typeid(Billboard)), 1);
    // Requested in the opposite order to the releases. A single shared queue would offer the
    // Barrel copy first.
    EXPECT_EQ(pool->Get<Billboard>(), billboardCopy);
    EXPECT_EQ(pool->Get<Barrel>(), barrelCopy);
    EXPECT_EQ(pool->CountInstances(), 2);
}

TEST_F(MultiPoolFixture, ATypeNoTemplateCarriesGivesNothing) {
    EXPECT_EQ(pool->Get<Dumpster>(), nullptr);
    EXPECT_EQ(pool->CountInstances(), 0);
}

TEST_F(MultiPoolFixture, TheDefaultSiblingPositionIsTheNumberOfTypesHandedOut) {
    scene.CreateGameObject("Header", &content->GetTransform());
    EXPECT_EQ(pool->Get<Barrel>()->GetTransform().SiblingIndex(), 0);
    EXPECT_EQ(pool->Get<Barrel>()->GetTransform().SiblingIndex(), 1);
    // Two copies are out but both are of type Barrel, so the count of types is still 1 and so is
    // the position.
    EXPECT_EQ(pool->Get<Billboard>()->GetTransform().SiblingIndex(), 1);
    EXPECT_EQ(pool->CountTypes(), 2);
    pool->ReleaseAllInstances();
    EXPECT_EQ(pool->CountTypes(), 0);
    // Releasing everything brought the type count back to 0, so the position starts again at the
    // front.
    EXPECT_EQ(pool->GetByType(ComponentType::Of<Barrel>())->GetTransform().SiblingIndex(), 0);
}

TEST_F(MultiPoolFixture, DisposeDestroysTheFreeCopies) {
    pool->Get<Barrel>();
    pool->Get<Billboard>();
    // Both copies are still handed out when this is called, and the content must nevertheless end
    // up empty.
    pool->Dispose();
    // The child count is read after this flush, which completes the pending destruction.
    scene.FlushDestroyed();
    EXPECT_EQ(content->GetTransform().ChildCount(), 0);
    EXPECT_EQ(pool->CountFree(typeid(Barrel)), 0);
}

TEST_F(MultiPoolFixture, WarmUpFilesCopiesOfTheFirstTemplateUnderTheTransformKey) {
    pool->SetCount(2);
    scene.RunUpdate();
    // Warm-up copies are counted under Transform although the template carries a Billboard, so the
    // Billboard count stays at zero.
    EXPECT_EQ(pool->CountFree(typeid(Engine::Transform)), 2);
    EXPECT_EQ(content->GetTransform().Child(0)->GetGameObject().Name(), "Billboard");
    EXPECT_EQ(pool->CountFree(typeid(Billboard)), 0);
}

} // namespace
