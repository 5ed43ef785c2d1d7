// Armour on real armoured enemies from the shipped templates and pools: dressed when created, knocked
// off by the first shot while the enemy lives on, ordinary a tenth of a real second later so that
// the second shot kills, and every piece back in its pool when the module ends or its wearer leaves.
#include "combat/bullets/ShootingFixture.h"

#include "arena/units/UnitController.h"
#include "arena/units/UnitView.h"
#include "combat/armour/ArmorModule.h"
#include "combat/armour/ArmorModuleView.h"
#include "combat/armour/ArmorSet.h"
#include "combat/armour/ArmorView.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Engine::Vector3;
using Game::Core::Action;
using ShootingTest::ShootingFixture;

class HitCounter {
public:
    explicit HitCounter(Game::GameManager& hub) : _hub(hub) {
        hub.HIT_UNIT.Add(Action<Game::UnitController*>::Of<&HitCounter::OnHit>(this));
    }
    ~HitCounter() { _hub.HIT_UNIT.Remove(Action<Game::UnitController*>::Of<&HitCounter::OnHit>(this)); }
    int hits = 0;

private:
    void OnHit(Game::UnitController*) { ++hits; }
    Game::GameManager& _hub;
};

class ArmorModuleTest : public ShootingFixture {
protected:
    ArmorModuleTest() {
        view = gameView->LevelObject()->GetComponent<Game::ArmorModuleView>();
        EXPECT_NE(view, nullptr) << "the level has no armour module view";
        armour = std::make_unique<Game::Modules::ArmorModule>(view);
        root->Get<Injection::Injector>()->Inject(armour.get());
        armour->Initialize();
    }
    ~ArmorModuleTest() override {
        if (armour) armour->Dispose();
    }

    // An armoured runner standing in the ring, dressed as the wave module has it dressed.
    Game::EnemyController* ArmouredEnemy(Vector3 position = Vector3(0.0f, 0.0f, 0.5f)) {
        Game::EnemyController* enemy = Enemy(position, Game::EnemyType::Tank);
        hub->FireCreateUnit(enemy);
        Frames(1);
        return enemy;
    }
    const Game::ArmorSet& Set(std::size_t i) const { return *armour->ArmorSets().at(i); }
    int PiecesOut() const {
        return view->HelmetFactory()->CountInstances() + view->BodyArmorFactory()->CountInstances();
    }
    static bool IsLoose(const Game::ArmorView& piece) {
        return !piece.Rigidbody()->IsKinematic() && piece.Collider()->Enabled();
    }
    // The piece's size in the world, by its model's scale.
    static float WorldSize(const Game::ArmorView& piece) {
        return piece.GetTransform().Child(0)->LossyScale().x;
    }
    // Where a shot at the enemy's chest goes.
    Engine::Vector2 ChestOnScreen(Game::UnitController* enemy) const {
        return ScreenOf(enemy->View()->GetArmorPlace().second->Position());
    }

    Game::ArmorModuleView* view = nullptr;
    std::unique_ptr<Game::Modules::ArmorModule> armour;
};

TEST_F(ArmorModuleTest, TheFirstShotKnocksTheArmourOffAndTheSecondKills) {
    SetParameter("CountFireShoot", "1");
    Game::EnemyController* enemy = ArmouredEnemy();
    ASSERT_EQ(armour->ArmorSets().size(), 1u);
    const Game::ArmorSet& set = Set(0);
    const auto [helmetPlace, bodyPlace] = enemy->View()->GetArmorPlace();
    EXPECT_EQ(set.Unit, enemy);
    EXPECT_EQ(set.Helmet->GetTransform().Parent(), helmetPlace);
    EXPECT_EQ(set.BodyArmor->GetTransform().Parent(), bodyPlace);
    EXPECT_FALSE(IsLoose(*set.Helmet));
    EXPECT_FALSE(IsLoose(*set.BodyArmor));
    const float helmetSize = WorldSize(*set.Helmet);
    const float bodySize = WorldSize(*set.BodyArmor);
    EXPECT_NEAR(helmetSize, 1.0f, 0.01f) << "the helmet model is modelled at its size on the head";
    EXPECT_NEAR(bodySize, 1.0f, 0.01f);
    const Vector3 headBefore = set.Helmet->GetTransform().Position();

    HitCounter counter(*hub);
    Fire(ChestOnScreen(enemy));
    ASSERT_TRUE(RunUntil([&] { return counter.hits == 1; }, 60));
    EXPECT_TRUE(enemy->IsAlive()) << "the armour takes the first hit";
    EXPECT_EQ(enemy->Type, Game::EnemyType::Tank) << "and keeps the enemy armoured for a moment";
    EXPECT_EQ(set.Unit, nullptr);
    EXPECT_EQ(set.Helmet->GetTransform().Parent(), view->HelmetFactory()->Content());
    EXPECT_EQ(set.BodyArmor->GetTransform().Parent(), view->BodyArmorFactory()->Content());
    EXPECT_TRUE(IsLoose(*set.Helmet));
    EXPECT_TRUE(IsLoose(*set.BodyArmor));
    EXPECT_NEAR(WorldSize(*set.Helmet), helmetSize, 0.01f) << "the helmet keeps its size as it flies off";
    EXPECT_NEAR(WorldSize(*set.BodyArmor), bodySize, 0.01f);

    ASSERT_TRUE(RunUntil([&] { return enemy->Type == Game::EnemyType::Default; }, 30));
    EXPECT_GT(Vector3::Distance(set.Helmet->GetTransform().Position(), headBefore), 0.3f)
        << "the helmet is thrown off the head";
    EXPECT_TRUE(enemy->IsAlive());

    Fire(ChestOnScreen(enemy));
    ASSERT_TRUE(RunUntil([&] { return !enemy->IsAlive(); }, 60)) << "the second hit kills";
    EXPECT_EQ(counter.hits, 2);
    EXPECT_EQ(armour->ArmorSets().size(), 1u) << "the set stays listed until the module ends";

    armour->Dispose();
    armour.reset();
    EXPECT_EQ(PiecesOut(), 0) << "the module's end returns the pieces lying in the street";
}

TEST_F(ArmorModuleTest, TheEnemyTurnsOrdinaryATenthOfARealSecondAfterTheHitAtAnyTimeScale) {
    const float scales[] = {1.0f, 0.2f};
    for (float scale : scales) {
        SCOPED_TRACE(scale);
        Game::EnemyController* enemy = ArmouredEnemy();
        Engine::Clock::Current().SetTimeScale(scale);
        hub->FireHitUnit(enemy);
        hub->FireHitUnit(enemy); // a second bullet of the burst in the same frame finds no armour
        int frames = 0;
        while (enemy->Type == Game::EnemyType::Tank && frames < 60) {
            Frames(1);
            ++frames;
        }
        Engine::Clock::Current().SetTimeScale(1.0f);
        // Headless frames are 1/60 s of real time: the reset is due after 0.1 s, on the 7th frame.
        EXPECT_GE(frames, 6);
        EXPECT_LE(frames, 7);
        hub->Enemies.clear();
        enemy->Dispose();
        Frames(1);
    }
}

TEST_F(ArmorModuleTest, AnExplosionKillsAnArmouredEnemyAtOnceAndItsArmourFliesOff) {
    Game::EnemyController* enemy = ArmouredEnemy();
    hub->SetExplosion(enemy->Position(), false);
    EXPECT_FALSE(enemy->IsAlive());
    EXPECT_EQ(Set(0).Unit, nullptr);
    EXPECT_TRUE(IsLoose(*Set(0).Helmet));
}

TEST_F(ArmorModuleTest, TheArmourOfAWearerThatLeavesThePlayGoesBackToItsPools) {
    Game::EnemyController* escaping = ArmouredEnemy();
    Game::UnitView* view = escaping->View();
    // As the escape does it: off the list, disposed, its view back in the enemy pool.
    hub->Enemies.clear();
    escaping->Dispose();
    Frames(1);
    EXPECT_TRUE(armour->ArmorSets().empty());
    EXPECT_EQ(PiecesOut(), 0);
    const auto [helmetPlace, bodyPlace] = view->GetArmorPlace();
    EXPECT_EQ(helmetPlace->ChildCount(), 0) << "the pooled view carries no helmet to its next enemy";
    EXPECT_EQ(bodyPlace->ChildCount(), 0);
}

} // namespace
