/*
 * Builds sequences out of tweens, pauses, callbacks and other sequences, and checks that they play
 * as one timeline. Frames of 0.25 s from the fixture drive the tween manager, which advances the
 * sequence, and the sequence in turn moves its children. The tests compare values and callback
 * logs at chosen times, then cover looping, killing and the empty sequence.
 */
#include "platform/tween/TweenManager.h"

#include "TweenFixture.h"

#include <string>
#include <vector>

using Engine::Ease;
using Engine::LoopType;
using Engine::Sequence;
using Engine::Tween;

namespace {
using TweenSequence = TweenFixture;
} // namespace

TEST_F(TweenSequence, PlaysTweensIntervalsAndCallbacksOnOneTimeline) {
    float a = 0, b = 0, c = 0;
    std::vector<std::string> log;
    Sequence s = tweens.CreateSequence();
    s.Append(tweens.To(a, 1, 1).SetEase(Ease::Linear).OnComplete([&] { log.push_back("a"); }))
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("callback"); })
        .Append(tweens.To(b, 1, 0.5f).SetEase(Ease::Linear))
        .Join(tweens.To(c, 1, 0.5f).SetEase(Ease::Linear))
        .OnComplete([&] { log.push_back("done"); });
    // 1 s for a, 0.5 s of pause and 0.5 s for b. The joined c starts together with b and adds
    // nothing.
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);

    Frames(4);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    Frame();
    EXPECT_EQ(log.size(), 1u); // still in the interval
    // At 1.5 s the pause ends: the callback fires and b is exactly at its start, so it is still 0.
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "callback"}));
    EXPECT_EQ(b, 0);
    Frame();
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_FLOAT_EQ(c, 0.5f);
    EXPECT_TRUE(s.IsActive());
    Frame();
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "callback", "done"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequence, EachTweenStartsFromWhereTheTimelineLeftItsValue) {
    float x = 0, y = 0, z = 0;
    Sequence inner = tweens.CreateSequence();
    inner.Append(tweens.To(z, 1, 0.5f).SetEase(Ease::Linear));
    Sequence s = tweens.CreateSequence();
    // The second tween of x must read its start when the timeline gets there. Read while building,
    // it would be 0 and x would never come back down from 1. The inserted y runs from 0.25 s to
    // 0.75 s and does not lengthen the sequence.
    s.Append(tweens.To(x, 1, 1).SetEase(Ease::Linear))
        .Append(tweens.To(x, 0, 1).SetEase(Ease::Linear))
        .Insert(0.25f, tweens.To(y, 1, 0.5f).SetEase(Ease::Linear))
        .Append(inner);
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);

    Frames(2);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    Frames(4);
    EXPECT_FLOAT_EQ(x, 0.5f); // on the way back down
    EXPECT_FLOAT_EQ(y, 1);
    EXPECT_EQ(z, 0);
    // At 2.25 s the nested sequence is 0.25 s into its 0.5 s, so z is half-way.
    Frames(3);
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_FLOAT_EQ(z, 0.5f);
}

TEST_F(TweenSequence, LoopsRestartOrPlayBackAndCallbacksFireOncePerPass) {
    struct Check {
        float time;
        float value;
        int callbacks;
    };
    struct Case {
        LoopType type;
        std::vector<Check> checks;
    };
    // At 1.25 s the second pass is a quarter done: 0.25 when restarted, 0.75 when played back. The
    // callback sits at the end of the timeline, so a restart reaches it again at 2 s, while the
    // way back leaves its count at 1.
    const Case cases[] = {
        {LoopType::Restart, {{0.5f, 0.5f, 0}, {1.25f, 0.25f, 1}, {2, 1, 2}}},
        {LoopType::Yoyo, {{0.5f, 0.5f, 0}, {1.25f, 0.75f, 1}, {2, 0, 1}}},
    };
    for (const Case& c : cases) {
        float x = 0;
        int callbacks = 0;
        int completions = 0;
        Sequence s = tweens.CreateSequence();
        s.Append(tweens.To(x, 1, 1).SetEase(Ease::Linear))
            .AppendCallback([&] { ++callbacks; })
            .SetLoops(2, c.type)
            .OnComplete([&] { ++completions; });
        float now = 0;
        for (const Check& check : c.checks) {
            // The time runs on from check to check, and steps of 0.25 add up exactly, so the loop
            // stops right on each check.
            while (now < check.time) {
                Frame();
                now += kStep;
            }
            EXPECT_NEAR(x, check.value, 1e-5f) << static_cast<int>(c.type) << " at " << check.time;
            EXPECT_EQ(callbacks, check.callbacks) << static_cast<int>(c.type) << " at " << check.time;
        }
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(TweenSequence, KillingItKillsItsTweensWithoutCallbacks) {
    int owner = 0, childId = 0;
    int calls = 0;
    float x = 0;
    Tween child = tweens.To(x, 1, 1).SetEase(Ease::Linear).SetId(&childId);
    child.OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    Sequence s = tweens.CreateSequence().SetId(&owner);
    s.Append(child).AppendCallback([&] { ++calls; }).OnComplete([&] { ++calls; });

    EXPECT_EQ(tweens.Kill(&childId), 0); // a tween in a sequence goes only with its sequence
    // Killing through the child's own handle has no effect either: the next frame still plays it,
    // and its update is the one call counted.
    child.Kill();
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tweens.Kill(&owner), 1);
    EXPECT_FALSE(child.IsActive());
    Frames(8);
    EXPECT_EQ(calls, 1);
    // The value stays where the single frame left it.
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenSequence, AnEmptySequenceCompletesOnItsFirstUpdate) {
    int calls = 0;
    // With no duration, the callback and the completion both run in the first frame, not while the
    // sequence is being built.
    tweens.CreateSequence().AppendCallback([&] { ++calls; }).OnComplete([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    Frame();
    EXPECT_EQ(calls, 2);
}
