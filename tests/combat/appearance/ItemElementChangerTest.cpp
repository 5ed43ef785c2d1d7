// The held weapon on the shipped characters: which weapon the item element shows, and that a
// weapon that went back to the pool is never handed out as the one held.
#include "support/CharacterFixture.h"

#include "arena/UnitFactory.h"
#include "combat/appearance/ItemElementChanger.h"
#include "combat/weapons/BazookaWeaponView.h"
#include "combat/weapons/WeaponViews.h"
#include "core/pool/MultiplyComponentPoolFactory.h"

#include <gtest/gtest.h>

namespace {

using ItemElementChangerTest = TestSupport::CharacterFixture;

void Show(Game::ItemElementChanger& item, int index) {
    item.SetElementIndex(index);
    item.ChangeElement();
}

TEST_F(ItemElementChangerTest, ElementZeroShowsTheFirstWeaponOnlyOnAFreshChanger) {
    Game::UnitView* unit = Spawn("Enemy");
    Game::ItemElementChanger& item = *unit->Item();
    Show(item, 0);
    ASSERT_NE(item.GetWeapon(), nullptr);
    EXPECT_NE(dynamic_cast<Game::PistolWeaponView*>(item.GetWeapon()), nullptr);

    Show(item, 3);
    Game::WeaponView* sniper = item.GetWeapon();
    ASSERT_NE(dynamic_cast<Game::KalashScopeWeaponView*>(sniper), nullptr);
    EXPECT_TRUE(sniper->GetGameObject().ActiveSelf());
    // In the hand, at a hundredth of its modelled size.
    EXPECT_EQ(sniper->GetTransform().Parent(), item.Pool()->Content());
    EXPECT_NEAR(sniper->GetTransform().LossyScale().x, Game::ItemElementChanger::kWeaponScale, 1e-5f);
    EXPECT_LT(
        Engine::Vector3::Distance(sniper->GetTransform().Position(), item.Pool()->Content()->Position()),
        1e-4f);

    // Back to 0 after a weapon was shown: none is held, and the sniper is back in the pool.
    Show(item, 0);
    EXPECT_EQ(item.GetWeapon(), nullptr);
    EXPECT_FALSE(sniper->GetGameObject().ActiveSelf());
    EXPECT_EQ(item.Pool()->CountInstances(), 0);
}

TEST_F(ItemElementChangerTest, MinusOneLeavesTheHandEmptyAndTheViewWithoutAWeapon) {
    Game::UnitView* unit = Spawn("Player");
    Game::UnitModel model = Game::UnitFactory::EnemyModel(Game::EnemyType::Default, 4);
    unit->SetModel(model);
    auto* bazooka = dynamic_cast<Game::BazookaWeaponView*>(unit->Weapon());
    ASSERT_NE(bazooka, nullptr);
    EXPECT_GT(Engine::Vector3::Distance(bazooka->GetMuzzlePosition(), bazooka->GetTransform().Position()),
              0.5f);

    model[Game::UnitAppearance::Item] = -1;
    unit->SetModel(model);
    EXPECT_EQ(unit->Item()->GetWeapon(), nullptr);
    EXPECT_EQ(unit->Weapon(), nullptr);
    EXPECT_FALSE(bazooka->GetGameObject().ActiveSelf());
}

TEST_F(ItemElementChangerTest, ChangeWeaponTakesOnlyTheSniperOrTheBazooka) {
    Game::UnitView* unit = Spawn("Player");
    Game::UnitModel model = Game::UnitFactory::EnemyModel(Game::EnemyType::Default, 7);
    unit->SetModel(model);
    ASSERT_NE(dynamic_cast<Game::AxeWeaponView*>(unit->Weapon()), nullptr);

    unit->ChangeWeapon(Game::WeaponType::Bazooka);
    EXPECT_NE(dynamic_cast<Game::BazookaWeaponView*>(unit->Weapon()), nullptr);
    unit->ChangeWeapon(Game::WeaponType::Sniper);
    EXPECT_NE(dynamic_cast<Game::KalashScopeWeaponView*>(unit->Weapon()), nullptr);
    // The enemy rifle is not a weapon a unit switches to: the sniper stays in hand.
    unit->ChangeWeapon(Game::WeaponType::EnemyRifle);
    EXPECT_NE(dynamic_cast<Game::KalashScopeWeaponView*>(unit->Weapon()), nullptr);
    EXPECT_EQ(unit->Item()->ElementIndex(), 3);
    // One weapon out at a time, whatever was shown before.
    EXPECT_EQ(unit->Item()->Pool()->CountInstances(), 1);
}

TEST_F(ItemElementChangerTest, TheBazookaShowsAndHidesItsRocket) {
    Game::UnitView* unit = Spawn("Player");
    unit->ChangeWeapon(Game::WeaponType::Bazooka);
    auto* bazooka = dynamic_cast<Game::BazookaWeaponView*>(unit->Weapon());
    ASSERT_NE(bazooka, nullptr);
    EXPECT_TRUE(bazooka->RocketModel()->ActiveInHierarchy());
    bazooka->SetRocket(false);
    EXPECT_FALSE(bazooka->RocketModel()->ActiveInHierarchy());
    bazooka->SetRocket(true);
    EXPECT_TRUE(bazooka->RocketModel()->ActiveInHierarchy());
}

} // namespace
