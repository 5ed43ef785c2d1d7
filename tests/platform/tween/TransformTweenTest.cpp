/*
 * Tweens the position, rotation and scale of transforms in a real scene and checks the result in
 * local and world space. Frames of 0.25 s from the fixture run the scene's updates and the tweens
 * in a fixed order, then free destroyed objects. Later tests rely on that order: one destroys a
 * target in mid-flight, another uses a component to record what scene code sees before and after
 * each tween phase.
 */
#include "platform/tween/TweenManager.h"

#include "TweenFixture.h"

#include <utility>
#include <vector>

using Engine::Component;
using Engine::Ease;
using Engine::GameObject;
using Engine::Quaternion;
using Engine::Sequence;
using Engine::Transform;
using Engine::TweenPhase;
using Engine::Vector3;

namespace {
using TransformTween = TweenFixture;
using TweenPhases = TweenFixture;

// Compares by straight-line distance, so the tolerance covers all three axes together, and prints
// both vectors on failure.
testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    if (Vector3::Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

// Records what the tweened values look like from inside the scene's update and late update.
class Probe final : public Component {
public:
    // Keeps the pointers without owning the values, so both floats must outlive the frames that
    // are run.
    Probe(const float* normal, const float* late) : _normal(normal), _late(late) {}
    void Update() override { inUpdate.emplace_back(*_normal, *_late); }
    void LateUpdate() override { inLateUpdate.emplace_back(*_normal, *_late); }

    std::vector<std::pair<float, float>> inUpdate;
    std::vector<std::pair<float, float>> inLateUpdate;

private:
    const float* _normal;
    const float* _late;
};
} // namespace

TEST_F(TransformTween, EulerTargetsTurnTheShorterWay) {
    struct Case {
        float fromYaw;
        float toYaw;
        float halfwayYaw;
    };
    // From 350 to 10 the short way crosses 0, where plain interpolation would pass through 180.
    // From 0 to 270 it turns back by 90, so half-way is -45, and -170 equals 190, which puts the
    // middle of the last case at 185.
    const Case cases[] = {{350, 10, 0}, {10, 350, 0}, {0, 270, -45}, {0, 90, 45}, {180, -170, 185}};
    for (const Case& c : cases) {
        Transform& t = scene.CreateGameObject("turner")->GetTransform();
        t.SetEulerAngles({0, c.fromYaw, 0});
        tweens.Rotate(t, Vector3{0, c.toYaw, 0}, 1).SetEase(Ease::Linear);
        Frames(2);
        // Directions are compared instead of angles, since yaws a full turn apart mean the same
        // rotation.
        EXPECT_TRUE(Near(t.Forward(), Quaternion::Euler(0, c.halfwayYaw, 0) * Vector3::Forward()))
            << c.fromYaw << " to " << c.toYaw;
        Frames(2);
        EXPECT_TRUE(Near(t.Forward(), Quaternion::Euler(0, c.toYaw, 0) * Vector3::Forward()))
            << c.fromYaw << " to " << c.toYaw;
    }
}

TEST_F(TransformTween, QuaternionTargetsTurnAlongTheShortestArc) {
    Transform& parent = scene.CreateGameObject("parent")->GetTransform();
    parent.SetEulerAngles({0, 90, 0});
    Transform& child = scene.CreateGameObject("child", &parent)->GetTransform();
    // Half-way the local yaw is -45, and the parent's 90 makes that 45 in the world.
    tweens.LocalRotate(child, Quaternion::Euler(0, -90, 0), 1).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_TRUE(
        Near(child.LocalRotation() * Vector3::Forward(), Quaternion::Euler(0, -45, 0) * Vector3::Forward()));
    EXPECT_TRUE(Near(child.Forward(), Quaternion::Euler(0, 45, 0) * Vector3::Forward()));
}

TEST_F(TransformTween, MovesAndScalesReachTheirEndsAndAxisMovesCompose) {
    Transform& parent = scene.CreateGameObject("parent")->GetTransform();
    parent.SetPosition({10, 0, 0});
    Transform& child = scene.CreateGameObject("child", &parent)->GetTransform();
    Transform& other = scene.CreateGameObject("other")->GetTransform();

    tweens.LocalMove(child, {1, 2, 3}, 0.5f);
    // Each axis move must leave the other axis alone. If one wrote the whole position, it would
    // undo the other's progress. After 0.5 s of 1 s, x is 2 and y is -1.
    tweens.MoveX(other, 4, 1).SetEase(Ease::Linear);
    tweens.MoveY(other, -2, 1).SetEase(Ease::Linear);
    tweens.Scale(other, 2, 1).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_TRUE(Near(child.LocalPosition(), {1, 2, 3}));
    EXPECT_TRUE(Near(child.Position(), {11, 2, 3}));
    EXPECT_TRUE(Near(other.Position(), {2, -1, 0}));
    EXPECT_TRUE(Near(other.LocalScale(), {1.5f, 1.5f, 1.5f}));
    // A world-space move of no duration: the local position has to cancel the parent's offset of
    // 10. The same two frames also finish the scale.
    tweens.Move(child, {0, 0, 0}, 0);
    Frames(2);
    EXPECT_TRUE(Near(child.Position(), {0, 0, 0}));
    EXPECT_TRUE(Near(other.LocalScale(), {2, 2, 2}));
}

TEST_F(TransformTween, KillTargetFindsEveryTweenOfTheTransform) {
    Transform& t = scene.CreateGameObject("unit")->GetTransform();
    float v = 0;
    tweens.Move(t, {1, 0, 0}, 1);
    tweens.Rotate(t, Vector3{0, 30, 0}, 1);
    // Plain value tweens have no transform of their own, so this one is tied to it by hand. The
    // next one is not, and survives.
    tweens.To(v, 1, 1).SetTarget(&t);
    tweens.To(v, 1, 1);
    EXPECT_EQ(tweens.KillTarget(&t), 3);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST_F(TransformTween, ADestroyedTargetTakesItsTweensWithItSilently) {
    GameObject* unit = scene.CreateGameObject("unit");
    int calls = 0;
    float linked = 0, other = 0;
    // Three ties to the unit are tried: a tween of its transform, a value tween linked to the
    // object, and a transform tween inside a sequence.
    tweens.Move(unit->GetTransform(), {5, 0, 0}, 1).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    tweens.To(linked, 1, 1).SetLink(*unit).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    Sequence s = tweens.CreateSequence();
    s.Append(tweens.MoveY(unit->GetTransform(), 3, 1).OnComplete([&] {
         ++calls;
     })).Join(tweens.To(other, 1, 2).SetEase(Ease::Linear));

    Frame();
    scene.Destroy(unit); // freed at the end of the next frame; the tweens may still play until then
    Frame();
    // Taken after the frame that freed the unit; from here on none of its callbacks may run.
    const int callsWhileAlive = calls;
    // Ten frames make 2.5 s, enough for the 2 s tween that shares the sequence with the dead one.
    Frames(8);
    EXPECT_EQ(calls, callsWhileAlive);
    EXPECT_FLOAT_EQ(other, 1); // the sequence played on without the dead tween
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenPhases, NormalTweensApplyBeforeLateUpdatesAndLateOnesAfter) {
    float normal = 0, late = 0;
    auto* probe = scene.CreateGameObject("probe")->AddComponent<Probe>(&normal, &late);
    // With no duration each tween jumps to 1 in its own phase, so the recorded pairs show exactly
    // when it was applied.
    tweens.To(normal, 1, 0);
    tweens.To(late, 1, 0).SetUpdate(TweenPhase::Late);
    Frame();
    using Seen = std::vector<std::pair<float, float>>;
    // Update runs before both phases and sees two zeros. LateUpdate runs between them and sees the
    // normal value alone.
    EXPECT_EQ(probe->inUpdate, (Seen{{0.0f, 0.0f}}));
    EXPECT_EQ(probe->inLateUpdate, (Seen{{1.0f, 0.0f}}));
    EXPECT_EQ(late, 1);
}
