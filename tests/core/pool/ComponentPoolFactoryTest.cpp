/*
 * Exercises a pool that hands out copies of a template object and takes them back for reuse. Get
 * returns a component on an active copy placed under the content parent, and Release deactivates
 * the copy and queues it as free. CountInstances follows the copies handed out and CountFree the
 * ones waiting. Template and content are set in the fixture before a test asks for a copy, and the
 * scene's object count shows whether a request made a new copy or reused an old one.
 */
#include "core/pool/ComponentPoolFactory.h"

#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

namespace {

using Game::UI::Pool::ComponentPoolFactory;

struct BulletView : Engine::Component {};
struct RocketView : Engine::Component {};

struct PoolFixture : testing::Test {
    Engine::Scene scene;
    // Members are built in this order and destroyed in reverse, so the scope opens before the
    // objects below are created and closes before the scene goes.
    Engine::Scene::Scope scope{scene};
    Engine::GameObject* prefab = scene.CreateTemplate("Bullet");
    Engine::GameObject* content = scene.CreateGameObject("Content");
    Engine::GameObject* storage = scene.CreateGameObject("Storage");
    ComponentPoolFactory* pool = scene.CreateGameObject("Pool")->AddComponent<ComponentPoolFactory>();

    PoolFixture() {
        // RocketView is left off the template, which lets one test ask for a component it lacks.
        prefab->AddComponent<BulletView>();
        pool->SetPrefab(prefab);
        pool->SetContent(&content->GetTransform());
    }
    static Engine::Transform* ParentOf(Engine::Component* c) { return c->GetTransform().Parent(); }
};

TEST_F(PoolFixture, GetReleaseGetHandsOutTheSameCopyActiveUnderContent) {
    BulletView* first = pool->Get<BulletView>();
    ASSERT_NE(first, nullptr);
    pool->Release(first);
    // The pointer is still usable after the release, because the pool keeps the copy and does not
    // destroy it.
    EXPECT_FALSE(first->GetGameObject().ActiveSelf());
    BulletView* again = pool->Get<BulletView>();
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(ParentOf(again), &content->GetTransform());
    EXPECT_EQ(pool->CountInstances(), 1);
    EXPECT_EQ(pool->CountFree(), 0);
}

TEST_F(PoolFixture, ReleasingTwicePutsTheCopyBackOnce) {
    BulletView* bullet = pool->Get<BulletView>();
    pool->Release(bullet);
    // The second release must not queue the copy again, or two later requests could receive the
    // same object, nor take the handed-out count below zero.
    pool->Release(bullet);
    EXPECT_EQ(pool->CountFree(), 1);
    EXPECT_EQ(pool->CountInstances(), 0);
}

TEST_F(PoolFixture, FreeCopiesAreReusedOldestReleaseFirst) {
    BulletView* a = pool->Get<BulletView>();
    BulletView* b = pool->Get<BulletView>();
    BulletView* c = pool->Get<BulletView>();
    // Released in a different order than created, so the test can tell the oldest release from the
    // oldest copy.
    pool->Release(b);
    pool->Release(a);
    std::size_t objects = scene.ObjectCount();
    EXPECT_EQ(pool->Get<BulletView>(), b);
    EXPECT_EQ(pool->Get<BulletView>(), a);
    EXPECT_EQ(scene.ObjectCount(), objects) << "copied while a free copy existed";
    // Both free copies are out again, so this request has to make a fourth one.
    BulletView* d = pool->Get<BulletView>();
    EXPECT_NE(d, c);
    EXPECT_EQ(pool->CountInstances(), 4);
}

TEST_F(PoolFixture, GetPlacesTheCopyAtTheSiblingPositionOfTheHandedOutCount) {
    // Header holds index 0 at first. The copies are inserted at 0 and then 1, which pushes it back
    // each time.
    scene.CreateGameObject("Header", &content->GetTransform());
    BulletView* a = pool->Get<BulletView>();
    BulletView* b = pool->Get<BulletView>();
    EXPECT_EQ(a->GetTransform().SiblingIndex(), 0);
    EXPECT_EQ(b->GetTransform().SiblingIndex(), 1);
    pool->ReleaseAllInstances();
    EXPECT_EQ(pool->CountInstances(), 0);
    EXPECT_EQ(pool->CountFree(), 2);
    BulletView* again = pool->Get<BulletView>();
    EXPECT_EQ(again, a);
    EXPECT_EQ(again->GetTransform().SiblingIndex(), 0);
    // The explicit position wins. One copy is out at this point, so the default would have been 1.
    EXPECT_EQ(pool->Get<BulletView>(2)->GetTransform().SiblingIndex(), 2);
}

TEST_F(PoolFixture, WarmUpLeavesCountInactiveCopiesWhenThePoolStarts) {
    pool->SetCount(3);
    // The count has to be set before this update, in which the pool starts and makes its copies.
    scene.RunUpdate();
    EXPECT_EQ(pool->CountFree(), 3);
    EXPECT_EQ(pool->CountInstances(), 0);
    // No storage parent is set, so the free copies are looked for under the content.
    for (Engine::Transform* child : content->GetTransform().Children())
        EXPECT_FALSE(child->GetGameObject().ActiveSelf());
}

TEST_F(PoolFixture, ATemplateWithoutTheComponentGivesNothing) {
    EXPECT_EQ(pool->Get<RocketView>(), nullptr);
    EXPECT_EQ(pool->CountInstances(), 0);
    EXPECT_EQ(pool->CountFree(), 0);
}

TEST_F(PoolFixture, AStorageParentHoldsTheFreeCopies) {
    pool->SetPoolStorage(&storage->GetTransform());
    BulletView* bullet = pool->Get<BulletView>();
    pool->Release(bullet);
    EXPECT_EQ(ParentOf(bullet), &storage->GetTransform());
    // The result is ignored because bullet is the only free copy and so must be the one handed
    // out.
    pool->Get<BulletView>();
    EXPECT_EQ(ParentOf(bullet), &content->GetTransform());
    pool->ReleaseAllInstances();
    EXPECT_EQ(ParentOf(bullet), &storage->GetTransform());
}

TEST_F(PoolFixture, ACopiedPoolKeepsItsSettingsButNotItsCopies) {
    Engine::GameObject* level = scene.CreateGameObject("Level");
    // This content lies inside the level and is copied along with it, while the template lies
    // outside.
    Engine::GameObject* inner = scene.CreateGameObject("Content", &level->GetTransform());
    auto* original = level->AddComponent<ComponentPoolFactory>();
    original->SetPrefab(prefab);
    original->SetContent(&inner->GetTransform());
    original->Get<BulletView>();

    Engine::GameObject* copy = scene.Instantiate(*level);
    auto* copied = copy->GetComponent<ComponentPoolFactory>();
    EXPECT_EQ(copied->Prefab(), prefab);
    // A reference into the copied tree now points at the copy's own child, whereas the template
    // reference above stays the same.
    EXPECT_EQ(copied->Content(), &copy->FindChild("Content")->GetTransform());
    // The original has one copy handed out, and the copied pool must not count it as its own.
    EXPECT_EQ(copied->CountInstances(), 0);
}

TEST_F(PoolFixture, ReserveMakesFreeCopiesUpToTheTotalAndLaterRequestsCopyNothing) {
    BulletView* taken = pool->Get<BulletView>();
    pool->Reserve(3);
    // The total includes the copy already handed out, so 1 taken and 2 free make 3.
    EXPECT_EQ(pool->CountInstances(), 1);
    EXPECT_EQ(pool->CountFree(), 2);
    pool->Reserve(2);
    EXPECT_EQ(pool->CountFree(), 2) << "enough copies exist already";

    const std::size_t objects = scene.ObjectCount();
    BulletView* a = pool->Get<BulletView>();
    BulletView* b = pool->Get<BulletView>();
    EXPECT_EQ(scene.ObjectCount(), objects);
    for (BulletView* copy : {a, b}) {
        EXPECT_NE(copy, taken);
        EXPECT_TRUE(copy->GetGameObject().ActiveInHierarchy());
        EXPECT_EQ(ParentOf(copy), &content->GetTransform());
    }
    // The copy taken first has position 0, a has 1 and b has 2.
    EXPECT_EQ(b->GetTransform().SiblingIndex(), 2);
}

TEST_F(PoolFixture, ReservedCopiesWaitInactiveInTheStorage) {
    pool->SetPoolStorage(&storage->GetTransform());
    pool->Reserve(1);
    // Has to hold before the next line, which reads the first child.
    ASSERT_EQ(storage->GetTransform().ChildCount(), 1);
    EXPECT_FALSE(storage->GetTransform().Child(0)->GetGameObject().ActiveSelf());
    BulletView* copy = pool->Get<BulletView>();
    EXPECT_EQ(ParentOf(copy), &content->GetTransform());
    EXPECT_TRUE(copy->GetGameObject().ActiveInHierarchy());
}

} // namespace
