/*
 * Drives an Animator by hand through Evaluate, with clips that mostly hold the arm at one yaw, so
 * that the measured yaw tells which states are showing and in what mix. Requests made with Play
 * and CrossFade are taken up by the next Evaluate, which is why many tests call Evaluate(0) to let
 * a request take effect without moving time. The fixture names are aliases of one class and serve
 * to sort the tests into fades, states, poses and lifetime. The lifetime tests step frames through
 * the fixture instead, so the animation system does the evaluating.
 */
#include "platform/animation/Animator.h"

#include "AnimationFixture.h"

#include <string>
#include <vector>

using Engine::AnimationClip;
using Engine::Animator;
using Engine::AnimatorStateInfo;
using Engine::Quaternion;
using Engine::Vector3;

namespace {
using AnimatorFade = AnimationFixture;
using AnimatorStates = AnimationFixture;
using AnimatorPose = AnimationFixture;
using AnimatorLifetime = AnimationFixture;
} // namespace

TEST_F(AnimatorFade, CrossFadeBlendsOverAFractionOfTheStateBeingLeft) {
    struct Case {
        const char* from;
        const char* to;
        float fromYaw;
        float toYaw;
        float fadeSeconds; // 0.5 of the length of `from`
    };
    // "Short" lasts 1 s, "Long" 2 s.
    for (const Case& c : {Case{"Short", "Long", 0, 90, 0.5f}, Case{"Long", "Short", 90, 0, 1.0f}}) {
        auto* animator =
            unit->AddComponent<Animator>(Controller({{"Short", Hold(0, 1)}, {"Long", Hold(90, 2)}}));
        animator->Play(c.from);
        animator->Evaluate(0);
        animator->CrossFade(c.to, 0.5f);
        // Starts the fade with no time passed, so the weight is still 0 and the arm shows the old
        // state alone.
        animator->Evaluate(0);
        EXPECT_TRUE(animator->IsInTransition());
        EXPECT_NEAR(ArmYaw(), c.fromYaw, 1e-3f) << c.from;

        // Half of the fade gives weight 0.5, and halfway between yaw 0 and 90 is 45 in either
        // direction. Until the fade is over, the state being left stays the current one and the
        // target is the next one.
        animator->Evaluate(c.fadeSeconds / 2);
        EXPECT_NEAR(animator->TransitionWeight(), 0.5f, 1e-5f) << c.from;
        EXPECT_NEAR(ArmYaw(), 45, 1e-3f) << c.from;
        EXPECT_TRUE(animator->CurrentStateInfo().IsName(c.from));
        EXPECT_TRUE(animator->NextStateInfo().IsName(c.to));

        animator->Evaluate(c.fadeSeconds / 2);
        EXPECT_FALSE(animator->IsInTransition());
        EXPECT_TRUE(animator->CurrentStateInfo().IsName(c.to));
        // The state faded in has been playing since the fade began.
        EXPECT_NEAR(animator->CurrentStateInfo().normalizedTime,
                    c.fadeSeconds / animator->CurrentStateInfo().length, 1e-5f);
        EXPECT_NEAR(ArmYaw(), c.toYaw, 1e-3f) << c.from;
        // The next case adds its own Animator to the same unit, so this one has to be gone first
        // or both would drive the arm.
        scene.Destroy(animator);
        scene.FlushDestroyed();
    }
}

// A second fade starts from the blended pose, not from either of the two states behind it, so the
// arm does not jump when a fade is interrupted.
TEST_F(AnimatorFade, ACrossFadeDuringAnotherBlendsFromThePoseOnScreen) {
    auto* animator = unit->AddComponent<Animator>(
        Controller({{"A", Hold(0, 1)}, {"B", Hold(90, 1)}, {"C", Hold(-90, 1)}}));
    animator->Evaluate(0);
    animator->CrossFade("B", 1);
    animator->Evaluate(0.5f); // halfway: the arm shows 45
    animator->CrossFade("C", 1);
    animator->Evaluate(0.5f);
    // The blend is 45 + 0.5 * (-90 - 45) = -22.5. Starting from A would give -45, and starting
    // from B would give 0.
    EXPECT_NEAR(ArmYaw(), -22.5f, 1e-3f); // halfway from 45 to -90
    animator->Evaluate(0.5f);
    EXPECT_TRUE(animator->CurrentStateInfo().IsName("C"));
    EXPECT_NEAR(ArmYaw(), -90, 1e-3f);
}

TEST_F(AnimatorStates, EnterListenersHearPlayAndTheStartOfACrossFade) {
    auto* animator = unit->AddComponent<Animator>(Controller({{"A", Hold(0, 1)}, {"B", Hold(90, 1)}}));
    std::vector<std::string> entered;
    // The name is copied into a string of its own, so the list does not depend on how long the
    // info passed to the listener lives.
    int id = animator->AddStateEnterListener(
        [&](const AnimatorStateInfo& info) { entered.emplace_back(info.name); });

    animator->Evaluate(0);
    EXPECT_EQ(entered, (std::vector<std::string>{"A"})); // the default state, on the first evaluation
    animator->Play("B");
    EXPECT_EQ(entered.size(), 1u); // heard at the next evaluation, not inside the call
    animator->Evaluate(0);
    animator->Play("B"); // already playing: not entered again
    animator->Evaluate(0.1f);
    EXPECT_EQ(entered, (std::vector<std::string>{"A", "B"}));
    // A fade reports the state it leads to when it begins, not when it ends: A is heard here while
    // the transition is still running.
    animator->CrossFade("A", 1);
    animator->Evaluate(0);
    EXPECT_EQ(entered, (std::vector<std::string>{"A", "B", "A"}));
    EXPECT_TRUE(animator->IsInTransition());

    animator->RemoveStateEnterListener(id);
    animator->Play("B");
    animator->Evaluate(0);
    // The switch to B still happens, but with the listener removed the list stays at three
    // entries.
    EXPECT_EQ(entered.size(), 3u);
}

// The listener calls CrossFade from inside an Evaluate, whenever a state other than the wanted one
// is entered. The request must survive that evaluation and must win over the built-in transition
// that caused the call.
TEST_F(AnimatorStates, AListenerMayCrossFadeBackToTheRequestedState) {
    auto controller =
        Controller({{"Aim", Hold(0, 1)}, {"Shoot", Hold(90, 0.5f, false)}, {"Walk", Hold(-90, 1)}});
    // Exit time 1 with a fade of 0: Shoot hands over at the end of its clip, at 0.5 s, and Aim is
    // current at once.
    controller->SetTransition("Shoot", "Aim", 1, 0);
    auto* animator = unit->AddComponent<Animator>(controller);
    std::string wanted = "Shoot";
    animator->AddStateEnterListener([&](const AnimatorStateInfo& info) {
        if (!info.IsName(wanted)) animator->CrossFade(wanted, 0.1f);
    });
    animator->Play("Shoot");
    animator->Evaluate(0);
    // Entering Aim makes the listener ask for Shoot again, because that is still the wanted state.
    animator->Evaluate(0.5f); // the clip ends and hands over to Aim
    EXPECT_TRUE(animator->CurrentStateInfo().IsName("Aim"));
    wanted = "Walk"; // asked for while the built-in hand-over is on
    animator->Evaluate(0.05f);
    // Another 0.5 s in small steps leaves room for the listener to be told of the wrong state, ask
    // for Walk and have the fade of 0.1 of a state's length run out.
    for (int i = 0; i < 10; ++i) animator->Evaluate(0.05f);
    EXPECT_TRUE(animator->CurrentStateInfo().IsName("Walk"));
    EXPECT_FALSE(animator->IsInTransition());
}

// Normalized time is seconds times the animator's speed times the state's speed, divided by the
// clip length, which is 1 s here. For Half that is 0.25 * 1 * 0.5 = 0.125.
TEST_F(AnimatorStates, NormalizedTimeAdvancesWithTheSpeeds) {
    struct Case {
        float animatorSpeed;
        const char* state;
        float seconds;
        float expected;
    };
    const Case cases[] = {
        {1, "Normal", 0.25f, 0.25f}, {2, "Normal", 0.25f, 0.5f}, {1, "Half", 0.25f, 0.125f},
        {0, "Normal", 0.25f, 0},     {1, "Normal", 1.5f, 1.5f}, // loops keep counting
    };
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddState("Normal", Hold(0, 1));
    controller->AddState("Half", Hold(0, 1), 0.5f);
    auto* animator = unit->AddComponent<Animator>(controller);
    for (const Case& c : cases) {
        // The explicit start time of 0 restarts a state that is already playing. Without the
        // restart, the second case would go on from the 0.25 left by the first.
        animator->Play(c.state, 0);
        animator->SetSpeed(c.animatorSpeed);
        animator->Evaluate(c.seconds);
        EXPECT_NEAR(animator->CurrentStateInfo().normalizedTime, c.expected, 1e-5f)
            << c.state << " at speed " << c.animatorSpeed;
    }
}

TEST_F(AnimatorStates, BuiltInTransitionHandsOverAtTheClipEnd) {
    auto controller = Controller({{"Aim", Hold(0, 1)}, {"Shoot", Hold(90, 0.5f, false)}});
    controller->SetTransition("Shoot", "Aim", 1, 0.5f); // fade over half of Shoot: 0.25 s
    auto* animator = unit->AddComponent<Animator>(controller);
    std::vector<std::string> entered;
    animator->AddStateEnterListener([&](const AnimatorStateInfo& info) { entered.emplace_back(info.name); });
    animator->Play("Shoot");
    // Halfway through the 0.5 s clip, normalized time is 0.5, short of the exit time of 1.
    animator->Evaluate(0.25f);
    EXPECT_FALSE(animator->IsInTransition());
    // Normalized time reaches 1 exactly: the fade begins in this evaluation, and the listener
    // hears Aim in it as well.
    animator->Evaluate(0.25f);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_TRUE(animator->NextStateInfo().IsName("Aim"));
    EXPECT_EQ(entered, (std::vector<std::string>{"Shoot", "Aim"}));
    // Half of the 0.25 s fade, so the arm is midway between Shoot's 90 and Aim's 0.
    animator->Evaluate(0.125f);
    EXPECT_NEAR(ArmYaw(), 45, 1e-3f);
    animator->Evaluate(0.125f);
    EXPECT_TRUE(animator->CurrentStateInfo().IsName("Aim"));
    EXPECT_NEAR(ArmYaw(), 0, 1e-3f);
}

// Rotation and position keys on two different bones are sampled at one time. At 0.25 s the arm has
// turned 0.25 * 90 = 22.5 degrees, and the body, halfway to its key at 0.5 s, has risen to 0.5.
TEST_F(AnimatorPose, BonesFollowInterpolatedKeys) {
    struct Case {
        bool loop;
        float time;
        float yaw;
        float height;
    };
    // A looping clip takes 1.25 s as 0.25 s, while one that does not loop stays on its last key
    // for any time past 1 s.
    const Case cases[] = {
        {true, 0.25f, 22.5f, 0.5f},  {true, 0.75f, 67.5f, 1.5f}, {true, 1.25f, 22.5f, 0.5f}, // wrapped
        {false, 0.25f, 22.5f, 0.5f}, {false, 1.5f, 90, 2}, // held at the end
    };
    for (const Case& c : cases) {
        auto clip = std::make_shared<AnimationClip>("move", 1, c.loop);
        clip->AddRotationKey("Body/Arm", 0, Quaternion::Identity());
        clip->AddRotationKey("Body/Arm", 1, Quaternion::Euler(0, 90, 0));
        clip->AddPositionKey("Body", 0, {0, 0, 0});
        clip->AddPositionKey("Body", 0.5f, {0, 1, 0});
        clip->AddPositionKey("Body", 1, {0, 2, 0});
        auto* animator = unit->AddComponent<Animator>(Controller({{"Move", clip}}));
        animator->Evaluate(c.time);
        EXPECT_NEAR(ArmYaw(), c.yaw, 1e-3f) << "loop " << c.loop << " at " << c.time;
        EXPECT_NEAR(body->LocalPosition().y, c.height, 1e-5f) << "loop " << c.loop << " at " << c.time;
        scene.Destroy(animator);
        scene.FlushDestroyed();
    }
}

TEST_F(AnimatorLifetime, AnInactiveAnimatorIgnoresCallsAndStartsOverWhenActiveAgain) {
    auto* animator = unit->AddComponent<Animator>(Controller({{"A", Hold(0, 1)}, {"B", Hold(90, 1)}}));
    animator->Play("B");
    Frame(0.25f);
    EXPECT_NEAR(ArmYaw(), 90, 1e-3f);

    // Disabling drops the playing state but leaves the bones alone, so the info goes back to A
    // while the arm still shows B's 90 degrees.
    animator->SetEnabled(false);
    EXPECT_TRUE(animator->CurrentStateInfo().IsName("A")); // back to the default state
    animator->Play("B");
    animator->CrossFade("B", 0.5f);
    animator->Evaluate(0);
    // Speed is a setting and not a playback request, so it is kept while the animator is inactive:
    // 0.25 s at speed 3 gives the 0.75 checked below.
    animator->SetSpeed(3);
    Frame(0.25f);
    EXPECT_TRUE(animator->CurrentStateInfo().IsName("A"));
    EXPECT_NEAR(ArmYaw(), 90, 1e-3f); // not evaluated: the pose stays as it was

    animator->SetEnabled(true);
    Frame(0.25f);
    EXPECT_NEAR(ArmYaw(), 0, 1e-3f);
    EXPECT_NEAR(animator->CurrentStateInfo().normalizedTime, 0.75f, 1e-5f); // the speed set meanwhile stuck

    // Deactivating the object has to take the animator out of the system's list, and activating it
    // must put it back once.
    unit->SetActive(false);
    EXPECT_EQ(animation.AnimatorCount(), 0u);
    unit->SetActive(true);
    EXPECT_EQ(animation.AnimatorCount(), 1u);

    // With no controller there are no states: the calls must do nothing, and the info reports
    // index -1.
    auto* bare = scene.CreateGameObject("bare")->AddComponent<Animator>();
    bare->Play("A");
    bare->CrossFade("A", 1);
    bare->Evaluate(1);
    EXPECT_EQ(bare->CurrentStateInfo().index, -1);
}

TEST_F(AnimatorLifetime, TheSystemEvaluatesOnScaledTimeAndCopiesAnimateTheirOwnBones) {
    auto* animator = unit->AddComponent<Animator>(Controller({{"A", Hold(0, 1)}, {"B", Hold(90, 1)}}));
    // The copy is made from the live object, and its Animator has to bind to the copied Body and
    // Arm. Playing B on the copy while the first stays in A shows whether they share bones.
    Engine::GameObject* copy = scene.Instantiate(*unit);
    auto* copied = copy->GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    copied->Play("B");

    // Half speed turns the 0.25 s frame into 0.125 s of animation.
    clock.SetTimeScale(0.5f);
    Frame(0.25f);
    EXPECT_NEAR(animator->CurrentStateInfo().normalizedTime, 0.125f, 1e-5f);
    EXPECT_NEAR(ArmYaw(), 0, 1e-3f);
    Engine::Transform* copiedArm = copy->GetTransform().Find("Body/Arm");
    // A yaw of 90 turns forward into right, so comparing directions checks the copied arm without
    // needing its angles.
    EXPECT_TRUE(Vector3::Distance(copiedArm->LocalRotation() * Vector3::Forward(), Vector3::Right()) < 1e-4f);
}
