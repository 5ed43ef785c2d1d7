// The effect module on the shipped scene and its pools: which effect each event shows and where, how
// long it lives in game time, what an explosion shows, and the helicopter's wreck: shown
// HelicopterDestroyDelay after the hit with the helicopter hidden, spreading, and whole again when it
// is used the next time.
#include "arena/units/UnitsFixture.h"

#include "arena/units/UnitController.h"
#include "combat/effects/EffectModule.h"
#include "combat/effects/EffectView.h"
#include "combat/effects/EffectViews.h"
#include "combat/effects/ExplosionLoopEffectView.h"
#include "combat/weapons/WeaponView.h"
#include "core/injection/Injector.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace {

using ArenaTest::UnitsFixture;
using Engine::Vector3;
using Game::Config::GameParam;

// Runs the effect module on the level's own EffectView. The tests raise events on the hub, the
// player or the helicopter and then read the module's list of live effects, mostly before a frame
// has passed.
class EffectModuleTest : public UnitsFixture {
protected:
    EffectModuleTest() {
        view = gameView->LevelObject()->GetComponent<Game::EffectView>();
        EXPECT_NE(view, nullptr) << "the level has no effect view";
        effects = std::make_unique<Game::Modules::EffectModule>(view);
        // Injection comes before Initialize, the same order in which the shooting fixture starts
        // its bullets module.
        root->Get<Injection::Injector>()->Inject(effects.get());
        effects->Initialize();
    }
    ~EffectModuleTest() override {
        // Null when a test has already disposed and reset the module itself.
        if (effects) effects->Dispose();
    }

    const std::vector<Game::Effect*>& Live() const { return effects->Effects(); }
    int CountLive(std::type_index kind) const {
        int n = 0;
        // Dereferencing gives typeid the effect's runtime class, and only an exact match counts.
        // An effect of a derived class would not be counted under its base, unlike in the
        // dynamic_cast search of Wreck().
        for (const Game::Effect* effect : Live()) n += std::type_index(typeid(*effect)) == kind ? 1 : 0;
        return n;
    }
    Game::ExplosionLoopEffectView* Wreck() const {
        for (Game::Effect* effect : Live())
            if (auto* wreck = dynamic_cast<Game::ExplosionLoopEffectView*>(effect)) return wreck;
        return nullptr;
    }
    // Ignores height, so the spread of the pieces can be measured apart from their fall.
    static float Horizontal(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

    Game::EffectView* view = nullptr;
    std::unique_ptr<Game::Modules::EffectModule> effects;
};

TEST_F(EffectModuleTest, EachEventShowsItsEffectWhereItHappenedUntilItsTimeIsPast) {
    const Vector3 at{1.0f, 0.5f, -1.0f};
    struct Case {
        const char* event;
        std::function<void()> raise;
        std::type_index kind;
        GameParam lifetime;
        std::function<Vector3()> where;
    };
    // A function rather than a stored point, so the muzzle is read when the effect is checked. The
    // rows of the table capture by reference, which works because they do not outlive this test.
    auto muzzle = [this] { return player->WeaponView()->GetMuzzlePosition(); };
    const Case cases[] = {
        {"ADD_NEW_BULLET", [&] { hub->FireAddNewBullet(Game::WeaponType::Sniper, player); },
         typeid(Game::FlashEffectView), GameParam::ShootEffectTime, muzzle},
        {"UNIT_KILLED", [&] { hub->FireKill(at, player->Position(), nullptr); },
         typeid(Game::BloodSplatterEffectView), GameParam::ShootEffectTime, [&] { return at; }},
        {"DOLLAR_HIT", [&] { hub->FireDollarHit(at); }, typeid(Game::DollarEffectView),
         GameParam::DollarEffectTime, [&] { return at; }},
        {"DOLLAR_MOVE", [&] { hub->FireDollarMove(at); }, typeid(Game::DollarMoveEffectView),
         GameParam::DollarEffectTime, [&] { return at; }},
        {"FLOOR_HIT", [&] { hub->FireFloorHit(at); }, typeid(Game::ImpactStoneEffectView),
         GameParam::ShootEffectTime, [&] { return at; }},
        {"ITEM_HIT_EFFECT", [&] { hub->FireItemHitEffect(at); }, typeid(Game::ImpactItemEffectView),
         GameParam::ShootEffectTime, [&] { return at; }},
        {"ROCKET_EXPLOSIVE", [&] { player->FireRocketExplosive(at, false); },
         typeid(Game::RocketExplosionEffectView), GameParam::ShootEffectTime, [&] { return at; }},
    };
    // The muzzle lambda goes through this pointer, so the test stops here if there is no weapon.
    ASSERT_NE(player->WeaponView(), nullptr) << "the sniper holds a rifle";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        c.raise();
        // Exactly one: the event shows a single effect, and the one from the previous round has
        // gone.
        ASSERT_EQ(Live().size(), 1u);
        Game::Effect* effect = Live()[0];
        EXPECT_EQ(std::type_index(typeid(*effect)), c.kind);
        EXPECT_LT(Vector3::Distance(effect->GetTransform().Position(), c.where()), 1e-4f);
        EXPECT_TRUE(effect->GetGameObject().ActiveInHierarchy());
        // No frame has run since the event, so Now() is still the moment the effect began.
        EXPECT_FLOAT_EQ(effect->EndTime, Now() + Param(c.lifetime));

        ASSERT_TRUE(RunUntil([&] { return Live().empty(); }, 120));
        EXPECT_GT(Now(), effect->EndTime) << "not before its time";
        // Now() minus the last frame's length is the time of the frame before. With an end time of
        // 1.000 and frames at 0.992 and 1.008, the effect must go at 1.008: that is past the end,
        // and 0.992 was not.
        EXPECT_LE(Now() - Engine::Clock::Current().DeltaTime(), effect->EndTime)
            << "but at the first frame after";
        // The pointer is still good after the effect has left the list, because the object is
        // switched off and kept in its pool, not destroyed.
        EXPECT_FALSE(effect->GetGameObject().ActiveSelf()) << "back in its pool";
    }
    hub->FireAddNewBullet(Game::WeaponType::Bazooka, player);
    EXPECT_TRUE(Live().empty()) << "the bazooka has no muzzle flash";
}

// The enemies stand 1 and about 1.12 units from the blast. The counts are taken at once, before
// any effect can run out.
TEST_F(EffectModuleTest, AnExplosionKillingTwoShowsOneFireballTwoSplattersFacingItAndTwoMoneyBursts) {
    const Vector3 centre = fog->GetPositionWithUnitHeight(0.0f);
    Enemy(centre + Vector3(1.0f, 0.0f, 0.0f));
    Enemy(centre + Vector3(-1.0f, 0.0f, 0.5f));
    Frames(1);
    hub->SetExplosion(centre, false);
    EXPECT_EQ(CountLive(typeid(Game::RocketExplosionEffectView)), 1);
    EXPECT_EQ(CountLive(typeid(Game::BloodSplatterEffectView)), 2);
    EXPECT_EQ(CountLive(typeid(Game::DollarEffectView)), 2);
    for (const Game::Effect* effect : Live()) {
        if (typeid(*effect) != typeid(Game::BloodSplatterEffectView)) continue;
        const Engine::Transform& t = effect->GetTransform();
        // The splatter must point from its own place to the centre, within about 8 degrees.
        // Fireball and money bursts are skipped, as their direction is not tested.
        EXPECT_GT(Vector3::Dot(t.Forward(), (centre - t.Position()).Normalized()), 0.99f)
            << "facing the blast";
    }
}

TEST_F(EffectModuleTest, TheWreckReplacesTheHelicopterAfterTheDelaySpreadsAndIsWholeWhenUsedAgain) {
    const float delay = Param(GameParam::HelicopterDestroyDelay);
    constexpr float kFlyOffClimb = Game::HelicopterController::kFlyOffClimb + 1.0f; // and a bob
    std::vector<Vector3> whole;
    // The second round shows the wreck again after its pieces have flown apart in the first, so it
    // fails if they are not put back.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The first round leaves the helicopter hidden, so it has to be shown again before the
        // next hit.
        helicopter->SetVisibleHelicopter(true);
        // Where rockets meet it: on its fly-off, which climbs above the hover height first.
        helicopter->SetPosition(helicopter->Position() + Vector3(0.0f, round == 0 ? kFlyOffClimb : 0.0f, 0.0f));
        const float hitAt = Now();
        helicopter->FireHit();
        ASSERT_TRUE(RunUntil([&] { return Wreck() != nullptr; }, 120));
        EXPECT_GT(Now(), hitAt + delay);
        // The time of the frame before must not be past the delay, so together with the check
        // above the wreck has to appear on the first frame after it.
        EXPECT_LE(Now() - Engine::Clock::Current().DeltaTime(), hitAt + delay + 1e-4f);
        // Kept for the whole round, since Wreck() returns null once the module drops the wreck,
        // and its object is still checked after that.
        Game::ExplosionLoopEffectView* wreck = Wreck();
        EXPECT_FALSE(helicopter->View()->GetGameObject().ActiveSelf()) << "the helicopter is hidden";
        const Engine::Transform& transform = wreck->GetTransform();
        EXPECT_LT(Vector3::Distance(transform.Position(), helicopter->Position()), 1e-4f);
        // The lifetime runs from the moment the wreck appears, not from the hit.
        EXPECT_NEAR(wreck->EndTime - Now(), Param(GameParam::ExplosionEffectTime), 1e-4f);

        ASSERT_FALSE(wreck->Parts().empty());
        std::vector<Vector3> local;
        // Positions relative to the parent, so the place where the helicopter was hit does not
        // enter the comparison between the rounds.
        for (const Engine::Transform* part : wreck->Parts()) local.push_back(part->LocalPosition());
        if (round == 0)
            whole = local;
        else
            for (std::size_t i = 0; i < local.size(); ++i)
                EXPECT_LT(Vector3::Distance(local[i], whole[i]), 1e-4f)
                    << "part " << i << " is back in place";

        // The piece farthest from the centre, a second later: twice as far out, and no higher.
        const Engine::Transform* far = wreck->Parts()[0];
        for (const Engine::Transform* part : wreck->Parts())
            if (Horizontal(part->Position(), transform.Position()) >
                Horizontal(far->Position(), transform.Position()))
                far = part;
        const float out = Horizontal(far->Position(), transform.Position());
        const float height = far->Position().y;
        // 61 frames of 1/60 s are just over a second. A piece that began 3 units out must then be
        // at 6, give or take 0.15.
        Frames(61);
        EXPECT_NEAR(Horizontal(far->Position(), transform.Position()), 2.0f * out, 0.05f * out);
        EXPECT_LE(far->Position().y, height + 0.5f * height);

        float highest = 0.0f; // of the pieces, the last frame the wreck is shown
        ASSERT_TRUE(RunUntil(
            [&] {
                if (Wreck() == nullptr) return true;
                // Starts again on each frame, so the value is the highest piece of that frame and
                // not of the whole flight. Once the wreck is gone the line above returns first,
                // which keeps the result of the last frame it was shown.
                highest = -1e9f;
                for (const Engine::Transform* part : wreck->Parts()) highest = std::max(highest, part->Position().y);
                return false;
            },
            600));
        EXPECT_FALSE(wreck->GetGameObject().ActiveSelf());
        EXPECT_LT(highest, 0.0f) << "every piece is down below the street before the wreck goes";
    }
}

TEST_F(EffectModuleTest, DisposeReturnsEveryEffectAndListensNoMore) {
    hub->FireDollarHit(Vector3(0.0f, 1.0f, 0.0f));
    hub->FireFloorHit(Vector3(0.0f, 0.0f, 0.0f));
    helicopter->FireHit();
    // Two and not three: the helicopter has been hit, but its wreck is still waiting for the
    // delay.
    ASSERT_EQ(view->CountInstances(), 2);
    effects->Dispose();
    effects.reset();
    EXPECT_EQ(view->CountInstances(), 0);
    hub->FireDollarHit(Vector3(0.0f, 1.0f, 0.0f));
    Frames(60);
    EXPECT_EQ(view->CountInstances(), 0) << "no event and no pending wreck shows anything";
    // The helicopter is hidden when its wreck appears, so it stays visible if the pending wreck
    // was dropped.
    EXPECT_TRUE(helicopter->View()->GetGameObject().ActiveSelf());
}

} // namespace
