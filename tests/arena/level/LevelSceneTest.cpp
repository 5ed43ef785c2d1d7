// The shipped level as the arena and the mini-game will find it.
#include "arena/fog/FogController.h"
#include "arena/fog/PedestalView.h"
#include "arena/level/LevelView.h"
#include "arena/paths/PathPointView.h"
#include "arena/paths/PathView.h"
#include "core/pool/ComponentPoolFactory.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include "support/GameFixture.h"
#include "support/MainScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Engine::Vector3;

namespace {

constexpr float kRingOffset = 5.0f;     // pedestals stand at fog radius + 5
constexpr float kCameraDistance = 3.0f; // the orbit camera stands this far behind the player
// Angle between neighbouring stage places on the ring. With three stages a block they stand at 0,
// 40 and 80 degrees.
constexpr float kLevelDegree = 40.0f;
constexpr int kStagesPerBlock = 3;

// Loads the shipped scene and looks up its level once. The level pointer stays null when the
// object or its component is missing, so tests assert it first; LevelObject() dereferences it
// unchecked.
class LevelSceneTest : public TestSupport::GameFixture {
protected:
    LevelSceneTest() {
        TestSupport::LoadMainScene(GetScene());
        // Only the level runs: the start-up object would start the game.
        if (Engine::GameObject* game = GetScene().Find("Game")) game->SetActive(false);
        Engine::GameObject* level = GetScene().Find("Level");
        if (level) _level = level->GetComponent<Game::LevelView>();
        // One frame lets the components start, which is when path markers hide their meshes.
        Frames(1);
    }

    Engine::GameObject* LevelObject() const { return &_level->GetGameObject(); }
    static Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

    Game::LevelView* _level = nullptr;
};

TEST_F(LevelSceneTest, TheLevelViewReferencesResolve) {
    ASSERT_NE(_level, nullptr) << "a root object Level with a LevelView";
    // Pointers that are followed further down are asserted, so a missing reference ends the test
    // with a message and not with a crash.
    ASSERT_NE(_level->PlayerPoolFactory(), nullptr);
    ASSERT_NE(_level->EnemyPoolFactory(), nullptr);
    ASSERT_NE(_level->PlayerPoolFactory()->Prefab(), nullptr);
    ASSERT_NE(_level->EnemyPoolFactory()->Prefab(), nullptr);
    EXPECT_EQ(_level->PlayerPoolFactory()->Prefab()->Name(), "Player");
    EXPECT_EQ(_level->EnemyPoolFactory()->Prefab()->Name(), "Enemy");
    ASSERT_NE(_level->PedestalView(), nullptr);
    ASSERT_NE(_level->FogBlock(), nullptr);
    EXPECT_FALSE(_level->FogBlock()->ActiveSelf()) << "the mini-game shows it";
    ASSERT_NE(_level->Ground(), nullptr);
    // The road test below reads points 0 to 5 by index, so fewer than six would not do.
    ASSERT_GE(_level->RoadPoints().size(), 6u);
    for (Engine::Transform* point : _level->RoadPoints()) EXPECT_NE(point, nullptr);
}

TEST_F(LevelSceneTest, TheGroundIsFloorUnderEveryPlaceThePlayTouches) {
    ASSERT_NE(_level, nullptr);
    Engine::Transform* ground = _level->Ground();
    ASSERT_NE(ground, nullptr);
    const int floor = Engine::Layers::NameToLayer("Floor");
    EXPECT_EQ(ground->GetGameObject().Layer(), floor);
    EXPECT_EQ(ground->LocalPosition(), Vector3(17.8f, -0.11f, 8.96f));

    std::vector<Vector3> places;
    // A spot packs three numbers into a vector: x and y are the centre's world x and z, and z is
    // the fog radius. Reading y as a height would put every place on the wrong spot.
    for (const Vector3& spot : Game::FogController::kPositions) {
        Vector3 centre{spot.x, 0, spot.y};
        places.push_back(centre);
        for (int k = 0; k < kStagesPerBlock; ++k) {
            float a = k * kLevelDegree * 3.14159265f / 180.0f;
            float r = spot.z + kRingOffset;
            places.push_back(centre + Vector3(std::cos(a), 0, std::sin(a)) * r);
        }
    }
    // The road's first point and its jump targets are above the ground, so their heights are
    // dropped and the floor below them is tested.
    for (Engine::Transform* point : _level->RoadPoints()) places.push_back(Flat(point->Position()));

    auto& physics = Engine::PhysicsWorld::Current();
    for (const Vector3& place : places) {
        Engine::RaycastHit hit;
        // The ray starts 30 above the place and reaches 30 below it. It sees the Floor layer only,
        // so a roof or lamp on the way down does not count as ground.
        ASSERT_TRUE(physics.Raycast({place + Vector3(0, 30, 0), Vector3::Down()}, hit, 60.0f,
                                    Engine::LayerMask::Of(floor)))
            << "no floor under " << place.x << ", " << place.z;
        EXPECT_NEAR(hit.point.y, 0.0f, 0.02f) << "the floor's top is where units walk";
    }

    // Comes last, because it moves the floor that the rays above measured. Only the height may
    // change; x and z stay as placed.
    _level->SetGroundHeight(-0.5f);
    EXPECT_EQ(ground->LocalPosition(), Vector3(17.8f, -0.5f, 8.96f));
}

TEST_F(LevelSceneTest, FromEveryPedestalTheFogCentreIsInView) {
    ASSERT_NE(_level, nullptr);
    // What a building or lamp would block: the line from the camera behind the player to the centre.
    auto& physics = Engine::PhysicsWorld::Current();
    const int floor = Engine::Layers::NameToLayer("Floor");
    // Takes the floor's bit out of the default raycast layers, leaving whatever else could stand
    // in the line of sight.
    const Engine::LayerMask solid{Engine::PhysicsWorld::kDefaultRaycastLayers.value & ~(1u << floor)};
    for (const Vector3& spot : Game::FogController::kPositions) {
        Vector3 centre{spot.x, 1.0f, spot.y};
        for (int k = 0; k < kStagesPerBlock; ++k) {
            float a = k * kLevelDegree * 3.14159265f / 180.0f;
            Vector3 out(std::cos(a), 0, std::sin(a));
            // Around a fog radius of 3 the camera is 3 + 5 + 3 = 11 from the centre, at height 1 +
            // 1.6 = 2.6, looking slightly down at a point 1 above the ground.
            Vector3 camera = centre + out * (spot.z + kRingOffset + kCameraDistance) + Vector3(0, 1.6f, 0);
            Vector3 towards = centre - camera;
            Engine::RaycastHit hit;
            // The ray is cut off at the centre, so an object behind the fog does not count as
            // blocking.
            bool blocked = physics.Raycast({camera, towards}, hit, towards.Magnitude(), solid);
            // The collider is read only when something was hit; without a hit there is none to
            // name.
            EXPECT_FALSE(blocked) << "spot (" << spot.x << ", " << spot.y << ") stage " << k << ": "
                                  << (blocked ? hit.collider->GetGameObject().Name() : "");
        }
    }
}

TEST_F(LevelSceneTest, TheRoadPointsAreHiddenAndLaidOutForTheRun) {
    ASSERT_NE(_level, nullptr);
    const auto& road = _level->RoadPoints();
    ASSERT_GE(road.size(), 6u);
    for (Engine::Transform* point : road) EXPECT_FALSE(point->GetGameObject().ActiveSelf());

    auto at = [&](int i) { return road[i]->Position(); };
    // The runner faces -x the whole way (yaw -90), so the road runs towards -x on the ground.
    for (int end : {2, 4}) {
        // Points 2 and 4 are the two ends of the run from point 1: each more than 20 units further
        // towards -x, on the same z and on the ground.
        EXPECT_LT(at(end).x, at(1).x - 20.0f);
        EXPECT_NEAR(at(end).z, at(1).z, 0.01f);
        EXPECT_NEAR(at(end).y, 0.0f, 0.01f);
    }
    EXPECT_LT(at(4).x, at(2).x) << "the run without enemies goes further";
    // The fall onto the start and the two jumps move forwards, so the runner keeps its heading.
    EXPECT_GT(at(0).y, at(1).y);
    EXPECT_GT(at(0).x, at(1).x);
    // Each jump starts at one of the run's ends, 2 to 3 and 4 to 5, and goes up as well as
    // forwards.
    for (auto [from, to] : {std::pair{2, 3}, std::pair{4, 5}}) {
        EXPECT_LT(at(to).x, at(from).x);
        EXPECT_GT(at(to).y, at(from).y);
    }
    // The mini-game opens the fog to radius 50 around the origin.
    for (Engine::Transform* point : road) EXPECT_LT(Flat(point->Position()).Magnitude(), 45.0f);
}

TEST_F(LevelSceneTest, EveryTrafficLoopClosesOverItsHiddenMarkers) {
    ASSERT_NE(_level, nullptr);
    std::vector<Game::PathView*> loops;
    LevelObject()->GetComponentsInChildren(loops);
    ASSERT_GE(loops.size(), 2u);
    for (Game::PathView* loop : loops) {
        SCOPED_TRACE(loop->GetGameObject().Name());
        const auto& positions = loop->Positions();
        ASSERT_GE(loop->Points().size(), 3u);
        // The first point is repeated at the end to close the loop, so three markers give four
        // positions. The equality also fails if a marker is missing or two lie so close that the
        // path merges them.
        ASSERT_EQ(positions.size(), loop->Points().size() + 1);
        EXPECT_EQ(positions.front(), positions.back());
        float total = 0.0f;
        for (std::size_t i = 0; i + 1 < positions.size(); ++i) {
            total += Vector3::Distance(positions[i], positions[i + 1]);
            // Short segments are refused, which keeps the markers well clear of the distance at
            // which points merge.
            EXPECT_GT(Vector3::Distance(positions[i], positions[i + 1]), 1.0f) << "segment " << i;
        }
        EXPECT_NEAR(loop->TotalDistance(), total, 1e-3f);
        for (Game::PathPointView* point : loop->Points()) {
            ASSERT_NE(point, nullptr);
            auto* marker = point->GetComponent<Engine::MeshRenderer>();
            // A marker without a mesh is fine; one that has a mesh must not show it.
            if (marker) EXPECT_FALSE(marker->Enabled());
        }
    }
}

TEST_F(LevelSceneTest, ThePedestalAndTheHelicopterPlaceStand) {
    ASSERT_NE(_level, nullptr);
    Game::PedestalView* pedestal = _level->PedestalView();
    ASSERT_NE(pedestal, nullptr);
    EXPECT_NE(pedestal->GetComponent<Engine::MeshRenderer>(), nullptr);
    // The first stage's place: fog spot 1 at the origin, angle 0, facing the centre.
    EXPECT_EQ(pedestal->Position(), Vector3(8.0f, 0.88f, 0.0f));
    // The remainder folds the difference into -180 to 180, so a yaw stored as -90 passes as 270.
    EXPECT_NEAR(std::remainder(pedestal->Angles() - 270.0f, 360.0f), 0.0f, 1e-3f);

    Engine::GameObject* helicopter = LevelObject()->FindChild("Helicopter");
    ASSERT_NE(helicopter, nullptr);
    // It waits on a roof: something solid right under it.
    Engine::RaycastHit hit;
    // The ray is only 2 long, so the hit has to be right under the helicopter, and a hit above 10
    // rules out the ground.
    ASSERT_TRUE(Engine::PhysicsWorld::Current().Raycast(
        {helicopter->GetTransform().Position(), Vector3::Down()}, hit, 2.0f));
    EXPECT_GT(hit.point.y, 10.0f);
}

} // namespace
