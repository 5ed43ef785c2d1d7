/*
 * Checks how particle systems and trails evolve as the fixture's manual clock advances. Each Frame
 * call moves time by a chosen step and lets the render world update its effects, so counts and
 * positions can be worked out by hand. The particle fixture copies a one-shot template that fires
 * 12 particles at time 0, each living 0.5 s. The trail test uses the plain render fixture.
 */
#include "RenderTestFixture.h"
#include "platform/math/MathTestUtil.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"

using namespace Engine;
using MathTest::Near;

namespace {

class ParticleTest : public RenderTest {
protected:
    ParticleTest() {
        // A template, like a pooled effect: its copies wake up playing.
        GameObject* effect = scene.CreateTemplate("Blood");
        ParticleSystem* p = effect->AddComponent<ParticleSystem>();
        p->SetLooping(false);
        p->SetDuration(1.0f);
        p->SetEmissionRate(0.0f);
        p->AddBurst(0.0f, 12);
        p->SetStartLifetime(0.5f);
        p->SetStartSpeed(2.0f);
        p->SetGravityModifier(1.0f);
        object = scene.Instantiate(*effect);
        system = object->GetComponent<ParticleSystem>();
    }
    GameObject* object;
    ParticleSystem* system;
};

} // namespace

TEST_F(ParticleTest, BurstLivesItsLifetimeUnderGravityThenTheSystemStops) {
    ASSERT_TRUE(system->IsPlaying());
    Frame(0.1f);
    ASSERT_EQ(system->ParticleCount(), 12);
    // Copied by value, because the next frame changes the particles in place.
    const Particle before = system->Particles()[0];
    // The speed is still the full start speed of 2, so gravity has not yet acted in the frame that
    // emitted the particle.
    EXPECT_NEAR(before.velocity.Magnitude(), 2.0f, 1e-4f);
    Frame(0.2f);
    const Particle& p = system->Particles()[0];
    EXPECT_NEAR(p.velocity.y, before.velocity.y - ParticleSystem::kGravity * 0.2f, 1e-4f);
    EXPECT_LT(p.position.y, before.position.y + before.velocity.y * 0.2f) << "gravity bends the path";
    EXPECT_LT(system->CurrentColor(p).a, 1.0f) << "fades with age";
    // The particles have now aged 0.2 + 0.3 = 0.5 s since the frame that emitted them, while the
    // system has played for 0.6 s.
    Frame(0.3f);
    EXPECT_EQ(system->ParticleCount(), 0) << "lifetime 0.5 s has passed";
    EXPECT_TRUE(system->IsPlaying()) << "still inside its 1 s duration";
    Frame(0.3f);
    Frame(0.3f);
    EXPECT_FALSE(system->IsPlaying()) << "a one-shot system ends after its duration";
}

TEST_F(ParticleTest, EmitAndClearWorkWhetherPlayingOrNot) {
    system->Stop(true);
    EXPECT_EQ(system->ParticleCount(), 0);
    system->Emit(5);
    EXPECT_EQ(system->ParticleCount(), 5);
    Frame(0.1f);
    EXPECT_EQ(system->ParticleCount(), 5) << "stopped: no burst, but emitted particles live on";
    system->Clear();
    EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(ParticleTest, ReactivatingTheObjectReplaysTheSystem) {
    // Five frames of 0.3 s make 1.5 s, past the 1 s duration.
    for (int i = 0; i < 5; ++i) Frame(0.3f);
    ASSERT_FALSE(system->IsPlaying());
    object->SetActive(false);
    // The template's own system is not listed either, so the list is empty once the copy is
    // inactive.
    EXPECT_TRUE(world.ParticleSystems().empty());
    object->SetActive(true);
    EXPECT_TRUE(system->IsPlaying());
    Frame(0.1f);
    EXPECT_EQ(system->ParticleCount(), 12) << "the burst fires again";

    // The flag is consulted on each activation, not just the first.
    system->SetPlayOnAwake(false);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_EQ(system->ParticleCount(), 0) << "deactivation forgot the old particles";
}

TEST_F(ParticleTest, LoopingRateEmitsEvenlyAcrossCycles) {
    system->Stop(true);
    system->ClearBursts();
    system->SetLooping(true);
    system->SetEmissionRate(10.0f);
    system->SetStartLifetime(100.0f);
    system->Play();
    for (int i = 0; i < 25; ++i) Frame(0.1f);
    // 2.5 s at 10 per second gives 25, with one particle of slack for rounding. The 100 s lifetime
    // keeps any from expiring, and the playback time wraps at the 1 s duration to 0.5.
    EXPECT_NEAR(system->ParticleCount(), 25, 1);
    EXPECT_NEAR(system->PlaybackTime(), 0.5f, 1e-3f);
}

TEST_F(RenderTest, TrailKeepsPointsForItsTimeAndClearForgetsThem) {
    GameObject* bullet = scene.CreateGameObject("Bullet");
    TrailRenderer* trail = bullet->AddComponent<TrailRenderer>();
    trail->SetTime(0.35f);
    for (int i = 0; i < 5; ++i) {
        bullet->GetTransform().SetPosition({0, 0, static_cast<float>(i)});
        Frame(0.1f);
    }
    // Points were added at 0.1 to 0.5 s. At 0.5 s the first is 0.4 s old and dropped, leaving z =
    // 1 to 4 with ages 0.3 to 0.
    ASSERT_EQ(trail->Points().size(), 4u) << "points older than 0.35 s are gone";
    EXPECT_TRUE(Near(trail->Points().front().position, {0, 0, 1}));
    EXPECT_TRUE(Near(trail->Points().back().position, {0, 0, 4}));
    Frame(0.1f);
    EXPECT_EQ(trail->Points().size(), 3u) << "standing still adds no point while old ones age out";
    trail->Clear();
    EXPECT_TRUE(trail->Points().empty());
}
