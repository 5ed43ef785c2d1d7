/*
 * Covers the tween manager's rules for time, killing, delays, loops, callbacks and interpolated
 * values. A test creates tweens on local variables, steps the fixture's clock by 0.25 s frames,
 * and compares the variables and recorded calls with values worked out by hand. Normal tweens play
 * before late ones within a frame, and changes made from inside a callback must not upset the pass
 * that is running. The locals have to outlive the tweens that write to them, so tweens that do not
 * end by themselves are killed or left unplayed.
 */
#include "platform/tween/TweenManager.h"

#include "TweenFixture.h"

#include <string>
#include <vector>

using Engine::Color;
using Engine::Ease;
using Engine::LoopType;
using Engine::Tween;
using Engine::TweenPhase;

namespace {
using TweenTime = TweenFixture;
using TweenKill = TweenFixture;
using TweenTiming = TweenFixture;
using TweenLoops = TweenFixture;
using TweenCallbacks = TweenFixture;
using TweenValues = TweenFixture;
} // namespace

TEST_F(TweenTime, ScaledTweensStopAtTimeScaleZeroUnscaledOnesKeepRunning) {
    float scaled = 0, unscaled = 0, lateScaled = 0, lateUnscaled = 0;
    tweens.To(scaled, 1, 1).SetEase(Ease::Linear);
    // The bare flag switches to unscaled time and keeps the tween in the normal phase. The last
    // tween combines the flag with the late phase.
    tweens.To(unscaled, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
    tweens.To(lateScaled, 1, 1).SetEase(Ease::Linear).SetUpdate(TweenPhase::Late);
    tweens.To(lateUnscaled, 1, 1).SetEase(Ease::Linear).SetUpdate(TweenPhase::Late, true);

    clock.SetTimeScale(0);
    Frames(2);
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(lateScaled, 0);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    EXPECT_FLOAT_EQ(lateUnscaled, 0.5f);

    // At half speed a 0.25 s frame adds 0.125 to the scaled tweens, while the unscaled ones go
    // from 0.5 to 0.75.
    clock.SetTimeScale(0.5f);
    Frame();
    EXPECT_FLOAT_EQ(scaled, 0.125f);
    EXPECT_FLOAT_EQ(lateScaled, 0.125f);
    EXPECT_FLOAT_EQ(unscaled, 0.75f);
}

TEST_F(TweenKill, KillByIdNeverCallsBackAndSparesOtherIds) {
    int owner = 0, other = 0;
    float a = 0, b = 0, c = 0;
    std::vector<std::string> calls;
    // The handle is passed by copy and still reaches the same tween. The name is captured by value
    // because the callbacks run after this lambda has returned.
    auto track = [&](Tween t, std::string name) {
        t.OnUpdate([&calls, name] { calls.push_back(name + " update"); }).OnComplete([&calls, name] {
            calls.push_back(name + " complete");
        });
    };
    Tween ta = tweens.To(a, 1, 1).SetId(&owner);
    Tween tb = tweens.To(b, 1, 0).SetId(&owner); // would complete on the first update
    Tween tc = tweens.To(c, 1, 0.5f).SetId(&other);
    track(ta, "a");
    track(tb, "b");
    track(tc, "c");

    EXPECT_EQ(tweens.Kill(&owner), 2);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    // The surviving tween lasts 0.5 s, so it updates twice and completes in the second frame; the
    // third adds no call.
    Frames(3);

    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"c update", "c update", "c complete"}));
    // Dead handles stay harmless.
    ta.Kill();
    ta.SetEase(Ease::Linear).SetLoops(3).OnComplete([&] { calls.push_back("late"); });
    EXPECT_EQ(tweens.Kill(&owner), 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenKill, KillMidwayLeavesTheValueWhereItWas) {
    int owner = 0;
    float v = 0;
    bool completed = false;
    tweens.To(v, 1, 1).SetEase(Ease::Linear).SetId(&owner).OnComplete([&] { completed = true; });
    Frame();
    // No jump to the end and no completion: the value keeps the 0.25 of its one frame.
    tweens.Kill(&owner);
    Frames(8);
    EXPECT_FLOAT_EQ(v, 0.25f);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTiming, ZeroDurationCompletesOnTheNextUpdateNotAtOnce) {
    struct Case {
        float delay;
        int framesBeforeDone;
    };
    // Without a delay the first frame completes the tween. With 0.5 s the second one does, as the
    // delay ends exactly there and no duration is left to play.
    for (const Case& c : {Case{0, 1}, Case{0.5f, 2}}) {
        float v = 0;
        int completions = 0;
        Tween t = tweens.To(v, 5, 0).SetDelay(c.delay).OnComplete([&] { ++completions; });
        EXPECT_EQ(v, 0) << "delay " << c.delay;
        EXPECT_TRUE(t.IsActive());
        // Plays one frame fewer than needed, to show that the tween has not completed early.
        for (int i = 1; i < c.framesBeforeDone; ++i) Frame();
        EXPECT_EQ(completions, 0) << "delay " << c.delay;
        Frame();
        EXPECT_EQ(v, 5) << "delay " << c.delay;
        EXPECT_EQ(completions, 1) << "delay " << c.delay;
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTiming, DelayHoldsTheTweenAndTheStartIsReadWhenItEnds) {
    float v = 0;
    int updates = 0;
    tweens.To(v, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnUpdate([&] { ++updates; });
    Frame();
    v = 2; // changed during the delay: the tween starts from here
    Frame();
    EXPECT_EQ(updates, 1); // the update that ends the delay plays the start
    EXPECT_FLOAT_EQ(v, 2);
    // Another 0.5 s is half of the way from 2 to 10, which gives 6. A start read at creation would
    // give 5.
    Frames(2);
    EXPECT_FLOAT_EQ(v, 6);
}

TEST_F(TweenLoops, CountsYoyoAndEndlessLoops) {
    struct Check {
        float time;
        float value;
        bool active;
    };
    struct Case {
        int loops;
        LoopType type;
        std::vector<Check> checks;
    };
    // Restart at 2.75 s is three quarters into its third pass. Two yoyo passes end back at 0. A
    // count of -1 loops without end: at 100.5 s a hundred passes are over, an even number, so the
    // value is on its way up at 0.5.
    const Case cases[] = {
        {3,
         LoopType::Restart,
         {{0.5f, 0.5f, true}, {1.25f, 0.25f, true}, {2.75f, 0.75f, true}, {3, 1, false}}},
        {2, LoopType::Yoyo, {{0.5f, 0.5f, true}, {1.25f, 0.75f, true}, {2, 0, false}, {3, 0, false}}},
        {-1,
         LoopType::Yoyo,
         {{0.75f, 0.75f, true}, {1.5f, 0.5f, true}, {2.25f, 0.25f, true}, {100.5f, 0.5f, true}}},
        {-1, LoopType::Restart, {{1.25f, 0.25f, true}, {50.5f, 0.5f, true}}},
    };
    for (const Case& c : cases) {
        float v = 0;
        int completions = 0;
        Tween t = tweens.To(v, 1, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completions;
        });
        float now = 0;
        for (const Check& check : c.checks) {
            while (now < check.time) {
                Frame();
                now += kStep;
            }
            EXPECT_NEAR(v, check.value, 1e-4f) << "loops " << c.loops << " at " << check.time;
            EXPECT_EQ(t.IsActive(), check.active) << "loops " << c.loops << " at " << check.time;
        }
        // Completion comes once after the last loop, not once per loop, and an endless tween never
        // gets there.
        EXPECT_EQ(completions, c.loops > 0 ? 1 : 0) << "loops " << c.loops;
        // Needed for the endless cases: the next case's frames would otherwise write to a variable
        // that no longer exists.
        t.Kill();
    }
}

TEST_F(TweenCallbacks, UpdatesRunEveryFrameAndCompletionOnceAfterTheLast) {
    float v = 0;
    std::vector<float> seen;
    tweens.To(v, 1, 0.5f).SetEase(Ease::Linear).OnUpdate([&] { seen.push_back(v); }).OnComplete([&] {
        seen.push_back(-1);
    });
    // Two frames finish the tween; the other two show that nothing is called afterwards. The -1
    // marks the completion, which follows the last update.
    Frames(4);
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1, -1}));
}

TEST_F(TweenCallbacks, KillingFromACallbackStopsLaterTweensInTheSamePass) {
    int owner = 0;
    float first = 0, second = 0;
    int secondCalls = 0, firstCompletions = 0;
    // The first tween plays first and kills the shared id from its update, so the second dies
    // before its turn in the same pass and its value stays 0.
    tweens.To(first, 1, 1).SetId(&owner).OnUpdate([&] { tweens.Kill(&owner); }).OnComplete([&] {
        ++firstCompletions;
    });
    tweens.To(second, 1, 1).SetId(&owner).OnUpdate([&] { ++secondCalls; }).OnComplete([&] { ++secondCalls; });
    Frames(5);
    EXPECT_GT(first, 0); // it played its own update before killing itself
    EXPECT_EQ(second, 0);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(firstCompletions, 0);
}

TEST_F(TweenCallbacks, TweensCreatedInACallbackFirstPlayOnTheNextPass) {
    int owner = 0;
    float v = 0, made = 0;
    // Sized once and never grown, because the tweens write straight into its elements.
    std::vector<float> extra(200, 0.0f);
    std::vector<std::string> log;
    Tween creator = tweens.To(v, 1, 0);
    creator.SetId(&owner).OnComplete([&] {
        // Enough new tweens to regrow the storage while this call-back runs.
        for (float& e : extra) tweens.To(e, 1, 0);
        tweens.To(made, 1, 0).OnComplete([&] { log.push_back("made complete"); });
        tweens.Kill(&owner); // kills nothing: the creator has completed
        log.push_back("creator complete");
    });
    // The creator completes in this frame, but the 201 tweens it made wait for the next one,
    // although they have no duration.
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"creator complete"}));
    EXPECT_EQ(made, 0);
    EXPECT_EQ(extra[0], 0);
    Frame();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(extra[199], 1);
    EXPECT_EQ(log.back(), "made complete");
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenCallbacks, ACallbackMayKillAndReplaceItsOwnTween) {
    int owner = 0;
    float v = 0;
    int restarts = 0;
    Tween latest;
    // A named std::function lets the tween's callback call start again. The callback captures it
    // by reference, so it must outlive the tweens.
    std::function<void()> start = [&] {
        tweens.Kill(&owner);
        latest = tweens.To(v, 1, 1).SetId(&owner).OnUpdate([&] {
            if (restarts < 3) {
                ++restarts;
                start();
            }
        });
    };
    start();
    // The first three frames each replace the tween. The fourth plays the last replacement without
    // a restart, so one tween is left, with a single frame elapsed.
    Frames(4);
    EXPECT_EQ(restarts, 3);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    EXPECT_FLOAT_EQ(latest.Elapsed(), 0.25f); // each replacement first played on the frame after it was made
}

TEST_F(TweenCallbacks, ACallbackMayReplaceItself) {
    float v = 0;
    std::vector<std::string> log;
    Tween t = tweens.To(v, 1, 1);
    const std::string big(64, 'x'); // a capture too large to sit inside the function object
    // The running callback replaces itself and copies its own capture into the replacement, so it
    // must stay alive until it returns. The logged size of 64 shows that the string arrived whole.
    t.OnUpdate([&, big] {
        log.push_back("first");
        t.OnUpdate([&, big] { log.push_back("second " + std::to_string(big.size())); });
    });
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second 64"}));
}

TEST_F(TweenValues, EasingCurvesHaveTheirShape) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75. The Back curves overshoot, which is why some values
    // lie below 0 or above 1. The In and Out forms mirror each other, so -0.0876975 pairs with
    // 1.0876975.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},       {Ease::InOutBack, 0.2f, -0.0925557f},
        {Ease::InOutBack, 0.8f, 1.0925557f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Engine::EaseValue(c.ease, c.t), c.expected, 1e-4f)
            << static_cast<int>(c.ease) << " at " << c.t;
    // Whatever its shape, a curve has to start at 0 and end at 1, or a tween would miss its start
    // or target.
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                   Ease::InOutCubic, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InBack,
                   Ease::OutBack, Ease::InOutBack}) {
        EXPECT_NEAR(Engine::EaseValue(e, 0), 0, 1e-6f) << static_cast<int>(e);
        EXPECT_NEAR(Engine::EaseValue(e, 1), 1, 1e-6f) << static_cast<int>(e);
    }
}

TEST_F(TweenValues, DefaultEaseIsOutQuad) {
    float v = 0;
    tweens.To(v, 1, 1);
    // Half-way, the default gives 1 - 0.5 * 0.5 = 0.75, where a linear tween would give 0.5.
    Frames(2);
    EXPECT_FLOAT_EQ(v, 0.75f);
}

TEST_F(TweenValues, FadeChangesOnlyTheAlpha) {
    Color color{0.2f, 0.4f, 0.6f, 1.0f};
    // The colour is read again through the getter on each update and only its alpha is replaced,
    // so a red changed between frames survives.
    tweens.Fade([&] { return color; }, [&](Color c) { color = c; }, 0, 1).SetEase(Ease::Linear);
    Frame();
    color.r = 0.9f; // someone else changes the colour meanwhile; the fade keeps it
    Frame();
    EXPECT_FLOAT_EQ(color.a, 0.5f);
    EXPECT_FLOAT_EQ(color.r, 0.9f);
    EXPECT_FLOAT_EQ(color.g, 0.4f);
}

TEST_F(TweenValues, IntegerTweensCountThroughWholeNumbers) {
    int shown = 0;
    std::vector<int> seen;
    tweens
        .ToInt([&] { return shown; },
               [&](int v) {
                   shown = v;
                   seen.push_back(v);
               },
               4, 1)
        .SetEase(Ease::Linear);
    // Four whole numbers over four frames: one step per frame, ending on the target itself.
    Frames(4);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(TweenValues, FinishedTweensGiveTheirSlotsBack) {
    float values[10] = {};
    for (float& v : values) tweens.To(v, 1, 0);
    EXPECT_EQ(tweens.ActiveCount(), 10u);
    Frame();
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    EXPECT_EQ(tweens.FreeCount(), 10u);
    // Ten new tweens take up the ten freed slots, so none remain free.
    for (float& v : values) tweens.To(v, 2, 0);
    EXPECT_EQ(tweens.FreeCount(), 0u);
}
