// The shipped character templates as the game loads them: the rig, hit zones and rag-doll, the
// animation controller, and the props a unit carries.
#include "support/CharacterFixture.h"

#include "arena/units/UnitPartView.h"
#include "combat/appearance/ItemElementChanger.h"
#include "combat/weapons/BazookaWeaponView.h"
#include "combat/weapons/WeaponViews.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace {

using Game::AnimationType;
using Game::UnitView;

// Adds lookups by bone name and by state name to the shared fixture, which supplies Spawn, Frames
// and the scene.
class CharacterTemplateTest : public TestSupport::CharacterFixture {
protected:
    // Searches depth first and counts the root itself. The first match in child order wins, so a
    // repeated name further on is not seen; null means that the whole subtree lacks the name.
    static Engine::Transform* FindByName(Engine::Transform& root, const std::string& name) {
        if (root.GetGameObject().Name() == name) return &root;
        for (int i = 0; i < root.ChildCount(); ++i)
            if (Engine::Transform* found = FindByName(*root.Child(i), name)) return found;
        return nullptr;
    }
    static std::string CurrentState(const UnitView& unit) {
        return std::string(unit.Animator()->CurrentStateInfo().name);
    }
};

// Both templates must have exactly kAnimationTypeCount states and one for each name in
// kAnimationTypeNames, so a new animation type needs a state and a clip in the controllers of
// both.
TEST_F(CharacterTemplateTest, EveryAnimationTypeHasAStateWhoseClipAnimatesBonesOfTheRig) {
    for (const char* name : {"Player", "Enemy"}) {
        UnitView* unit = Spawn(name);
        ASSERT_NE(unit, nullptr);
        const Engine::AnimatorController* controller = unit->Animator()->Controller();
        ASSERT_NE(controller, nullptr) << name;
        EXPECT_EQ(controller->StateCount(), Game::kAnimationTypeCount);
        EXPECT_EQ(controller->State(controller->DefaultState()).name, "Idle");
        for (std::string_view state : Game::kAnimationTypeNames) {
            int index = controller->FindState(state);
            // This is an assertion that stops the test, because a negative index must not reach
            // State below.
            ASSERT_GE(index, 0) << "no state " << state;
            const auto& clip = controller->State(index).clip;
            ASSERT_NE(clip, nullptr) << state;
            EXPECT_GT(clip->Length(), 0.0f) << state;
            // Curves refer to bones by name, so renaming a bone in the rig without its clips fails
            // here.
            for (const Engine::BoneCurve& curve : clip->Curves())
                EXPECT_NE(FindByName(unit->Animator()->GetTransform(), curve.bone), nullptr)
                    << state << ": no bone " << curve.bone << " in " << name;
        }
    }
}

// Checks the follow-up links as plain data first, then plays the unit over frames to see that its
// own request beats those links.
TEST_F(CharacterTemplateTest, ShotsHandBackToAimingAndTheLastRequestWins) {
    UnitView* unit = Spawn("Player");
    const Engine::AnimatorController& controller = *unit->Animator()->Controller();
    struct Case {
        const char* from;
        const char* to;
    };
    // The bazooka shot returns to an aiming state of its own, and AimToDown is the one row that
    // ends in Idle.
    for (const Case& c : {Case{"Shoot", "Aiming"}, Case{"FastShoot", "Aiming"}, Case{"DownToAim", "Aiming"},
                          Case{"BazookaShoot", "BazookaAiming"}, Case{"AimToDown", "Idle"}}) {
        const Engine::AnimatorState& state = controller.State(controller.FindState(c.from));
        EXPECT_EQ(state.next, controller.FindState(c.to)) << c.from;
    }

    // The controller's own hand-over from a shot to aiming is undone: the unit asked for Shoot.
    unit->PlayAnimation(AnimationType::Shoot, 0.0f);
    // The wait has to outlast the shot and its hand-over; read too early, the state would be Shoot
    // in any case.
    Frames(60);
    EXPECT_EQ(CurrentState(*unit), "Shoot");

    // Asked for during that hand-over, Idle is where the unit ends.
    unit->PlayAnimation(AnimationType::Aiming, 0.0f);
    // Going through Aiming makes the next Shoot a real change of state, since the unit was last
    // asked for Shoot.
    Frames(2);
    unit->PlayAnimation(AnimationType::Shoot, 0.0f);
    // This count is meant to land inside the hand-over. If the length of the shot changes, it must
    // be adjusted, or the Idle request arrives at another moment than the one under test.
    Frames(20);
    unit->PlayAnimation(AnimationType::Idle);
    Frames(60);
    EXPECT_EQ(CurrentState(*unit), "Idle");
    // The name alone could already be right while a blend is still running.
    EXPECT_FALSE(unit->Animator()->IsInTransition());
}

// Two units from the same template show that zones are told apart by owner: a body zone of the
// first must mean nothing to the second.
TEST_F(CharacterTemplateTest, HitZonesBelongToTheirOwnUnit) {
    UnitView* a = Spawn("Enemy");
    UnitView* b = Spawn("Enemy", {3, 0, 0});
    ASSERT_NE(a->HeadCollider(), nullptr);
    EXPECT_EQ(a->BodyColliders().size(), 10u);
    EXPECT_EQ(a->GetHitPart(a->HeadCollider()), Game::UnitPartType::Head);
    for (Engine::Collider* body : a->BodyColliders()) {
        EXPECT_EQ(a->GetHitPart(body), Game::UnitPartType::Body);
        EXPECT_EQ(b->GetHitPart(body), Game::UnitPartType::None);
        // The way back matters too: from a bare collider the part view must lead to this unit, and
        // not to the template or another copy.
        auto* part = body->GetComponent<Game::UnitPartView>();
        ASSERT_NE(part, nullptr) << body->GetGameObject().Name();
        EXPECT_EQ(part->UnitView(), a);
    }
    EXPECT_EQ(a->HeadCollider()->GetComponent<Game::UnitPartView>()->UnitView(), a);
    EXPECT_EQ(a->GetHitPart(nullptr), Game::UnitPartType::None);
    // The head sits where a person's does, the nearest body part to a point by the feet is a shin.
    EXPECT_NEAR(a->GetHeadPosition().y, 1.65f, 0.05f);
    // Only a part of the name is compared, so whatever else the bone's name contains does not
    // matter.
    EXPECT_NE(a->GetColliderPartInAllColliders({0.1f, 0.2f, 0.3f})->GetGameObject().Name().find("LowerLeg"),
              std::string::npos);
}

TEST_F(CharacterTemplateTest, EnlargedHitZonesComeBackToTheirExactSizes) {
    UnitView* unit = Spawn("Enemy");
    // Flattens the zones into one list: the head's radius, then three numbers for a box or two for
    // a capsule, while other shapes add nothing. Lists are compared index by index, so
    // BodyColliders must keep its order between calls.
    auto sizes = [&] {
        std::vector<float> out{unit->HeadCollider()->Radius()};
        for (Engine::Collider* c : unit->BodyColliders()) {
            if (auto* box = dynamic_cast<Engine::BoxCollider*>(c)) {
                out.insert(out.end(), {box->Size().x, box->Size().y, box->Size().z});
            } else if (auto* capsule = dynamic_cast<Engine::CapsuleCollider*>(c)) {
                out.insert(out.end(), {capsule->Height(), capsule->Radius()});
            }
        }
        return out;
    };
    std::vector<float> start = sizes();
    unit->SetUnitSizeCollider(2.0f);
    std::vector<float> doubled = sizes();
    // Each measure grows by the factor itself: a capsule with height 0.4 and radius 0.1 becomes
    // 0.8 and 0.2.
    for (std::size_t i = 0; i < start.size(); ++i) EXPECT_FLOAT_EQ(doubled[i], start[i] * 2.0f);
    unit->SetStartCollider();
    // Comparing the vectors is exact, without the small tolerance allowed above, so the start
    // sizes must return unchanged.
    EXPECT_EQ(sizes(), start);
}

TEST_F(CharacterTemplateTest, RagDollBodiesAreJointedToTheirOwnUnit) {
    UnitView* unit = Spawn("Player");
    const auto& bodies = unit->Rigidbodies();
    ASSERT_EQ(bodies.size(), 11u);
    EXPECT_EQ(bodies[0]->GetGameObject().Name(), "Hips");
    // A joint still tied to the template or to another unit, or to nothing, is not in this set and
    // fails the check below.
    std::set<const Engine::Rigidbody*> own(bodies.begin(), bodies.end());
    for (const Engine::Rigidbody* body : bodies) {
        // Physics forces do not move a kinematic body, which leaves the pose to the animation
        // until the rag-doll is switched on.
        EXPECT_TRUE(body->IsKinematic()) << body->GetGameObject().Name();
        auto* joint = body->GetComponent<Engine::CharacterJoint>();
        // The hips are the root that the other bodies hang from, so they alone have no joint.
        if (body == bodies[0]) {
            EXPECT_EQ(joint, nullptr);
            continue;
        }
        ASSERT_NE(joint, nullptr) << body->GetGameObject().Name();
        EXPECT_TRUE(own.contains(joint->ConnectedBody())) << body->GetGameObject().Name();
    }
    EXPECT_FALSE(unit->GetPhysicRigidBodies());
}

TEST_F(CharacterTemplateTest, AKilledBodyFoldsUnderPhysics) {
    Engine::GameObject* floor = GetScene().CreateGameObject("Ground");
    floor->GetTransform().SetPosition({0, -0.5f, 0});
    // A box 1 high centred at -0.5 has its top face at y = 0.
    floor->AddComponent<Engine::BoxCollider>()->SetSize({20, 1, 20});
    UnitView* unit = Spawn("Enemy");
    Engine::Transform& hips = unit->Rigidbodies()[0]->GetTransform();
    // The head must start well above the hips, or finding it below them later would not prove a
    // fall.
    ASSERT_GT(unit->GetHeadPosition().y, hips.Position().y + 0.5f);

    // The animator stops first, so that it no longer poses the bones the bodies are about to move.
    unit->SetActiveAnimator(false);
    unit->SetPhysicRigidBodies(true);
    EXPECT_TRUE(unit->GetPhysicRigidBodies());
    Frames(120);
    // hips refers to the live transform, so this compares with where the hips ended and not with
    // where they began.
    EXPECT_LT(unit->GetHeadPosition().y, hips.Position().y);
    EXPECT_LT(unit->GetHeadPosition().y, 0.6f);
    // Still one body: the head stays by the chest, the shins by the thighs.
    Engine::Vector3 chest = unit->Rigidbodies()[1]->GetTransform().Position();
    // Entries 1 and 2 are taken as chest and head, so this check depends on the order of
    // Rigidbodies.
    EXPECT_LT(Engine::Vector3::Distance(unit->Rigidbodies()[2]->GetTransform().Position(), chest), 0.45f);
}

TEST_F(CharacterTemplateTest, PropsAndPlacesAreWhereTheGameLooks) {
    UnitView* enemy = Spawn("Enemy");
    UnitView* player = Spawn("Player", {4, 0, 0});
    // The bag tells the two templates apart: active on the enemy, inactive on the player.
    EXPECT_TRUE(enemy->BagObject()->ActiveSelf());
    EXPECT_FALSE(player->BagObject()->ActiveSelf());
    EXPECT_GT(enemy->BagPosition().y, 1.0f);
    for (UnitView* unit : {enemy, player}) {
        // The parachute is read before it is set, which shows that the call below is what turns it
        // on.
        EXPECT_FALSE(unit->Parachute());
        unit->SetParachute(true);
        EXPECT_TRUE(unit->Parachute());
        auto [helmet, armour] = unit->GetArmorPlace();
        ASSERT_NE(helmet, nullptr);
        ASSERT_NE(armour, nullptr);
        EXPECT_GT(helmet->Position().y, unit->GetHeadPosition().y);
        // The armour place must lie more than 0.3 below the helmet's, so two places left at the
        // same point would fail.
        EXPECT_LT(armour->Position().y, helmet->Position().y - 0.3f);
    }
    // Layers are compared through their names, so renumbering them does not break the test. The
    // enemy's is read on its root and the player's on its head zone.
    EXPECT_EQ(enemy->GetGameObject().Layer(), Engine::Layers::NameToLayer("Unit"));
    EXPECT_EQ(player->HeadCollider()->GetGameObject().Layer(), Engine::Layers::NameToLayer("Player"));
}

TEST_F(CharacterTemplateTest, WeaponTemplatesFollowTheElementOrderAndHaveMuzzles) {
    UnitView* unit = Spawn("Player");
    const auto& weapons = unit->Item()->Weapons();
    ASSERT_EQ(weapons.size(), 11u);
    // The index decides which weapon is meant, so one inserted ahead of these three shifts them
    // and fails here.
    EXPECT_NE(dynamic_cast<Game::KalashScopeWeaponView*>(weapons[3]), nullptr);
    EXPECT_NE(dynamic_cast<Game::BazookaWeaponView*>(weapons[4]), nullptr);
    EXPECT_NE(dynamic_cast<Game::KalashWeaponView*>(weapons[5]), nullptr);
    std::set<std::type_index> kinds;
    for (Game::WeaponView* weapon : weapons) {
        ASSERT_NE(weapon, nullptr);
        kinds.insert(weapon->Kind().id);
        ASSERT_NE(weapon->MuzzleTransform(), nullptr) << weapon->GetGameObject().Name();
        // The offset is local to the parent, so this bound need not be a length in scene units.
        EXPECT_GT(weapon->MuzzleTransform()->LocalPosition().z, 10.0f) << weapon->GetGameObject().Name();
    }
    // The set drops duplicates, so equal sizes mean that no two weapons share a kind.
    EXPECT_EQ(kinds.size(), weapons.size());
    // With eleven weapons the expected value is the last index, 10, and not the size of the list.
    EXPECT_EQ(unit->GetMaxItemCount(), 10);
    EXPECT_NE(static_cast<Game::BazookaWeaponView*>(weapons[4])->RocketModel(), nullptr);
}

} // namespace
