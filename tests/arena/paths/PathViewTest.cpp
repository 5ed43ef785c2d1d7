/*
 * Checks a closed path whose corners are marker objects in the scene. Markers are added to the
 * view one by one, and the view turns them into a loop that ends where it began and is rebuilt
 * when markers come or go. The markers exist for editing only: their meshes vanish once the scene
 * starts, while their positions stay in use.
 */
#include "arena/paths/PathView.h"

#include "arena/paths/PathPointView.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include "support/GameFixture.h"

#include <gtest/gtest.h>

using Engine::Vector3;
using Game::PathPointView;
using Game::PathView;

namespace {

class PathViewTest : public TestSupport::GameFixture {
protected:
    // Builds a marker under the loop object and places it in world space. It gets a mesh so that
    // hiding can be tested.
    PathPointView* Marker(Vector3 position) {
        Engine::GameObject* object = GetScene().CreateGameObject("Point", &_loop->GetTransform());
        object->GetTransform().SetPosition(position);
        object->AddComponent<Engine::MeshRenderer>(Engine::Primitives::Box());
        return object->AddComponent<PathPointView>();
    }

    // Set up after the base fixture is constructed, so the scene already exists.
    Engine::GameObject* _loop = GetScene().CreateGameObject("Loop");
};

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST_F(PathViewTest, ClosesTheLoopOverItsMarkersSkippingMissingOnes) {
    const Vector3 a{0, 0, 0}, b{3, 0, 0}, c{3, 0, 4};
    auto* view = _loop->AddComponent<PathView>();
    view->AddPoint(Marker(a));
    view->AddPoint(nullptr);
    view->AddPoint(Marker(b));
    view->AddPoint(Marker(c));
    Frames(1);

    const auto& positions = view->Positions();
    // Three markers plus the repeated first one. Points() below also counts 4, for another reason:
    // it keeps the null entry that the path skips.
    ASSERT_EQ(positions.size(), 4u);
    ExpectNear(positions[0], a);
    ExpectNear(positions[1], b);
    ExpectNear(positions[2], c);
    ExpectNear(positions[3], a);
    EXPECT_FLOAT_EQ(view->TotalDistance(), 3.0f + 4.0f + 5.0f);
    EXPECT_EQ(view->Points().size(), 4u);
    EXPECT_FLOAT_EQ(view->Width(), PathView::kDefaultWidth);

    // The closing segment runs from C back to A.
    ExpectNear(view->GetPosition(7.0f + 2.5f), {1.5f, 0, 2});
    // Distance 9.5 is 2.5 into the closing side of length 5, its middle. From C to A the direction
    // is (-3, -4) in x and z, and atan2(-4, -3) is -126.87 degrees.
    EXPECT_NEAR(view->GetAngle(7.0f + 2.5f), -126.8699f, 1e-3f);
    ExpectNear(view->GetPosition(view->TotalDistance()), a);
}

TEST_F(PathViewTest, EditingTheMarkersRebuildsTheLoop) {
    auto* view = _loop->AddComponent<PathView>();
    view->AddPoint(Marker({0, 0, 0}));
    view->AddPoint(Marker({2, 0, 0}));
    // Two markers 2 apart make a loop of 4, out and back. No frame is run between the edits, so
    // each change must show at the next read.
    EXPECT_FLOAT_EQ(view->TotalDistance(), 4.0f);
    view->AddPoint(Marker({2, 0, 2}));
    EXPECT_NEAR(view->TotalDistance(), 4.0f + 2.0f * std::sqrt(2.0f), 1e-5f);
    // Without the first marker the loop starts at the second one, and the two left are again 2
    // apart.
    view->RemovePoint(0);
    EXPECT_FLOAT_EQ(view->TotalDistance(), 4.0f);
    ExpectNear(view->Positions().front(), {2, 0, 0});
}

TEST_F(PathViewTest, MarkersHideTheirMeshAtStart) {
    PathPointView* marker = Marker({1, 2, 3});
    auto* renderer = marker->GetComponent<Engine::MeshRenderer>();
    // Creating the marker does not hide it; the first frame does.
    EXPECT_TRUE(renderer->Enabled());
    Frames(1);
    EXPECT_FALSE(renderer->Enabled());
    ExpectNear(marker->Position(), {1, 2, 3});
}

} // namespace
