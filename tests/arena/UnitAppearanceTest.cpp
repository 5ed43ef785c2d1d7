// Player and enemy looks on the shipped templates: the skin lists of the shipped tuning table
// dressed through the unit factory, and the enemies' fixed looks.
#include "support/CharacterFixture.h"

#include "arena/UnitFactory.h"
#include "combat/appearance/AccessoriesElementChanger.h"
#include "combat/appearance/BodyElementChanger.h"
#include "combat/appearance/FaceElementChanger.h"
#include "combat/appearance/HairElementChanger.h"
#include "combat/appearance/ItemElementChanger.h"
#include "combat/appearance/LegsElementChanger.h"
#include "combat/weapons/WeaponViews.h"
#include "core/injection/Context.h"
#include "core/injection/Injector.h"
#include "core/pool/MultiplyComponentPoolFactory.h"
#include "core/utilities/MathUtil.h"
#include "game/config/GameConfig.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "ui/GameView.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Game::UnitAppearance;
using Game::UnitView;
using Game::Config::GameParam;

// The tolerance of 0.003 is below one 8-bit colour step (1/255 is about 0.0039), so neighbouring
// byte values still count as different while float rounding passes.
bool Near(Engine::Color a, Engine::Color b) {
    return std::fabs(a.r - b.r) < 0.003f && std::fabs(a.g - b.g) < 0.003f && std::fabs(a.b - b.b) < 0.003f &&
           std::fabs(a.a - b.a) < 0.003f;
}

// The context is given addresses of the fixture's own members, and the injector the address of the
// context. Members are built in declaration order and destroyed in reverse, so config and context
// have to stay declared ahead of the injector.
class UnitAppearanceTest : public TestSupport::CharacterFixture {
protected:
    UnitAppearanceTest() : config(Game::Config::GameConfig::Load()), injector(&context) {
        // The component hangs on a scene object, and the fixture keeps a plain pointer to it. It
        // has to exist before Install(), which takes the pointer.
        view = GetScene().CreateGameObject("Game")->AddComponent<Game::UI::GameView>();
        context.Install(&config, &injector, view, &factory);
        context.ApplyInstall();
    }

    // Bounds are checked by at(), so a renderer with too few materials throws and fails the test
    // instead of reading past the list.
    static const Engine::MaterialPtr& Slot(const Game::ElementChanger& changer, std::size_t slot) {
        return changer.Renderer()->SharedMaterials().at(slot);
    }
    // The slot holds the renderer's own copy of `shared`.
    static bool Holds(const Game::ElementChanger& changer, std::size_t slot,
                      const Engine::MaterialPtr& shared) {
        // A copy's name may carry a suffix, so the test is whether it starts with the shared name.
        // A longer, unrelated name could also start that way, which is why the main texture has to
        // match too. A null on either side gives false.
        const Engine::MaterialPtr& m = Slot(changer, slot);
        return shared && m && m->Name().rfind(shared->Name(), 0) == 0 &&
               m->MainTexture() == shared->MainTexture();
    }

    Game::Config::GameConfig config;
    Injection::Context context;
    Injection::Injector injector;
    Game::UnitFactory factory;
    Game::UI::GameView* view = nullptr;
};

TEST_F(UnitAppearanceTest, TheFirstSkinDressesThePlayerFromItsList) {
    UnitView* unit = Spawn("Player");
    // The list reads body 2, accessories 0, hair 1, legs 2, item 3, then the skin colour as 0 to
    // 255 components. It has no face field, so Face is expected at 0.
    factory.ApplyPlayerAppearance(unit, GameParam::PlayerMenSet);
    // "2,0,1,2,3,224 172 105"
    const Engine::Color skin{224 / 255.0f, 172 / 255.0f, 105 / 255.0f, 1.0f};
    const Game::UnitModel& model = unit->Model();
    EXPECT_EQ(model[UnitAppearance::Body], 2);
    EXPECT_EQ(model[UnitAppearance::Face], 0);
    // The record holds the colour packed into an int like its other slots, so it is unpacked
    // before the comparison.
    EXPECT_TRUE(Near(Utilities::MathUtil::IntToColor(model[UnitAppearance::Color]), skin));

    const Game::BodyElementChanger& body = *unit->Body();
    EXPECT_EQ(body.Renderer()->GetMesh(), body.MeshElements()[2]);
    // Body 2 has its clothing in slot 0 and the skin material in slot 1. The tint must reach the
    // skin slot and leave the clothing slot alone.
    EXPECT_TRUE(Holds(body, 0, body.Materials()[2]));
    EXPECT_TRUE(Holds(body, 1, body.StandartSecondMaterial()));
    EXPECT_TRUE(Near(Slot(body, 1)->GetColor(), skin));
    EXPECT_FALSE(Near(Slot(body, 0)->GetColor(), skin));

    // Legs 2 are trousers over dark shoes: both slots take the skin tint.
    const Game::LegsElementChanger& legs = *unit->Legs();
    EXPECT_EQ(legs.Renderer()->GetMesh(), legs.MeshElements()[2]);
    EXPECT_TRUE(Holds(legs, 0, legs.Materials()[2]));
    EXPECT_TRUE(Holds(legs, 1, legs.Dark()));
    EXPECT_TRUE(Near(Slot(legs, 0)->GetColor(), skin));
    EXPECT_TRUE(Near(Slot(legs, 1)->GetColor(), skin));

    const Game::HairElementChanger& hair = *unit->Hair();
    EXPECT_TRUE(hair.Renderer()->Enabled());
    // Hair and accessory numbers index their mesh lists directly: hair 1 is MeshElements()[1], and
    // accessory 0 is a real mesh, not "none".
    EXPECT_EQ(hair.Renderer()->GetMesh(), hair.MeshElements()[1]);
    EXPECT_EQ(unit->Accessories()->Renderer()->GetMesh(), unit->Accessories()->MeshElements()[0]);

    const Game::FaceElementChanger& face = *unit->Face();
    // The face is split the other way from body 2: slot 0 is the tinted skin, and slot 1 holds the
    // material picked by the Face number, which must stay white.
    EXPECT_TRUE(Holds(face, 1, face.Materials()[0]));
    EXPECT_TRUE(Near(Slot(face, 0)->GetColor(), skin));
    EXPECT_TRUE(Near(Slot(face, 1)->GetColor(), Engine::Color::White()));

    // Item 3 selects the scoped weapon view. The cast gives null for a view of another type.
    EXPECT_NE(dynamic_cast<Game::KalashScopeWeaponView*>(unit->Weapon()), nullptr);
}

TEST_F(UnitAppearanceTest, TheSecondSkinWearsTheReversedBodyAndLegs) {
    UnitView* unit = Spawn("Player");
    factory.ApplyPlayerAppearance(unit, GameParam::PlayerWomenSet);
    // "4,1,6,1,3,241 194 125"
    const Engine::Color skin{241 / 255.0f, 194 / 255.0f, 125 / 255.0f, 1.0f};

    const Game::BodyElementChanger& body = *unit->Body();
    // Body 4 swaps the slots of body 2: skin is now in slot 0 and clothing in slot 1. A tint
    // applied to a fixed slot would colour the clothing here.
    EXPECT_EQ(body.Renderer()->GetMesh(), body.MeshElements()[4]);
    EXPECT_TRUE(Holds(body, 0, body.StandartSecondMaterial()));
    EXPECT_TRUE(Holds(body, 1, body.Materials()[4]));
    EXPECT_TRUE(Near(Slot(body, 0)->GetColor(), skin));
    EXPECT_FALSE(Near(Slot(body, 1)->GetColor(), skin));

    // Legs 1 are double and reversed: skin first, the clothing keeps its own colour.
    const Game::LegsElementChanger& legs = *unit->Legs();
    EXPECT_EQ(legs.Renderer()->GetMesh(), legs.MeshElements()[1]);
    EXPECT_TRUE(Holds(legs, 0, legs.StandartSecondMaterial()));
    EXPECT_TRUE(Holds(legs, 1, legs.Materials()[1]));
    EXPECT_TRUE(Near(Slot(legs, 0)->GetColor(), skin));
    // The expected colour is read from the shared material, not assumed white, so the check holds
    // whatever colour the clothing has.
    EXPECT_TRUE(Near(Slot(legs, 1)->GetColor(), legs.Materials()[1]->GetColor()));

    EXPECT_EQ(unit->Hair()->Renderer()->GetMesh(), unit->Hair()->MeshElements()[6]);
    EXPECT_EQ(unit->Accessories()->Renderer()->GetMesh(), unit->Accessories()->MeshElements()[1]);
    EXPECT_NE(dynamic_cast<Game::KalashScopeWeaponView*>(unit->Weapon()), nullptr);

    // Switching back dresses the same view in the other skin again.
    factory.ApplyPlayerAppearance(unit, GameParam::PlayerMenSet);
    // The body reference was taken before the second dressing and still serves, because the
    // changer stays and its mesh is swapped from 4 back to 2.
    EXPECT_EQ(body.Renderer()->GetMesh(), body.MeshElements()[2]);
    // Both lists name item 3, so dressing twice must leave one weapon instance in the pool rather
    // than add a second.
    EXPECT_EQ(unit->Item()->Pool()->CountInstances(), 1);
}

TEST_F(UnitAppearanceTest, EnemiesWearTheBeanieUnlessArmoured) {
    UnitView* plain = Spawn("Enemy");
    UnitView* tank = Spawn("Enemy", {3, 0, 0});
    // Enemy looks come from a ready-made record set on the view, without a skin list from the
    // tuning table.
    plain->SetModel(Game::UnitFactory::EnemyModel(Game::EnemyType::Default, 5));
    tank->SetModel(Game::UnitFactory::EnemyModel(Game::EnemyType::Tank, 5));

    EXPECT_EQ(plain->Model()[UnitAppearance::Hair], 32);
    EXPECT_TRUE(plain->Hair()->Renderer()->Enabled());
    EXPECT_EQ(plain->Hair()->Renderer()->GetMesh(), plain->Hair()->MeshElements()[32]);
    // Hair -1 means no hair: the renderer is switched off and the number is not used as a mesh
    // index.
    EXPECT_EQ(tank->Model()[UnitAppearance::Hair], -1);
    EXPECT_FALSE(tank->Hair()->Renderer()->Enabled());
    // Both types share the face, the body's skin colour in slot 1 and the weapon view without a
    // scope, so the loop checks them alike.
    for (UnitView* unit : {plain, tank}) {
        EXPECT_EQ(unit->Model()[UnitAppearance::Face], 3);
        EXPECT_TRUE(Near(Slot(*unit->Body(), 1)->GetColor(), Game::UnitFactory::kEnemyColor));
        EXPECT_NE(dynamic_cast<Game::KalashWeaponView*>(unit->Weapon()), nullptr);
    }
}

TEST_F(UnitAppearanceTest, EachUnitKeepsItsOwnRecordAndColours) {
    UnitView* a = Spawn("Player");
    UnitView* b = Spawn("Player", {3, 0, 0});
    factory.ApplyPlayerAppearance(a, GameParam::PlayerMenSet);
    factory.ApplyPlayerAppearance(b, GameParam::PlayerWomenSet);
    EXPECT_EQ(a->Model()[UnitAppearance::Body], 2);
    EXPECT_EQ(b->Model()[UnitAppearance::Body], 4);
    // Face slot 0 carries the skin tint. The two reds are 224 and 241, a gap of 17/255 or about
    // 0.067, far beyond the tolerance of Near().
    EXPECT_FALSE(Near(Slot(*a->Face(), 0)->GetColor(), Slot(*b->Face(), 0)->GetColor()));
    // The shared skin material itself is never tinted.
    EXPECT_TRUE(Near(a->Body()->StandartSecondMaterial()->GetColor(), Engine::Color::White()));

    // Copies of a record share its slots: writing through one shows in the view's.
    Game::UnitModel copy = a->Model();
    copy[UnitAppearance::Item] = 4;
    EXPECT_EQ(a->Model()[UnitAppearance::Item], 4);
    // The weapon type is worked out from the Item slot when asked, so writing 4 through the copy
    // makes the view's record answer Bazooka.
    EXPECT_EQ(a->Model().WeaponType(), Game::WeaponType::Bazooka);
}

// PlayerModel() is static and needs neither context nor scene, so this runs as a plain TEST
// without the fixture.
TEST(UnitFactoryPlayerModel, ReadsFieldsInOrderAndDefaultsMissingColourComponents) {
    struct Case {
        const char* list;
        std::array<int, 5> fields; // body, accessories, hair, legs, item
        Engine::Color colour;
    };
    // "255 128" has no blue, which falls back to 1.0. "2,0,1" stops after hair, so legs and item
    // become 0 and the colour white. In the last list -1 is kept as it is and the seventh field,
    // 9, is ignored.
    const Case cases[] = {
        {"5,1,2,3,3,255 128", {5, 1, 2, 3, 3}, {1.0f, 128 / 255.0f, 1.0f, 1.0f}},
        {"2,0,1", {2, 0, 1, 0, 0}, {1, 1, 1, 1}},
        {"-1,2,3,4,4,0 0 0,9", {-1, 2, 3, 4, 4}, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        Game::UnitModel model = Game::UnitFactory::PlayerModel(c.list, "PlayerMenSet");
        EXPECT_EQ(model[UnitAppearance::Body], c.fields[0]) << c.list;
        EXPECT_EQ(model[UnitAppearance::Accessories], c.fields[1]) << c.list;
        EXPECT_EQ(model[UnitAppearance::Hair], c.fields[2]) << c.list;
        EXPECT_EQ(model[UnitAppearance::Legs], c.fields[3]) << c.list;
        EXPECT_EQ(model[UnitAppearance::Item], c.fields[4]) << c.list;
        EXPECT_EQ(model[UnitAppearance::Face], 0) << c.list;
        EXPECT_TRUE(Near(Utilities::MathUtil::IntToColor(model[UnitAppearance::Color]), c.colour)) << c.list;
    }
    // A missing field gets a default, but a field that is present and not a number must throw and
    // not turn quietly into 0.
    EXPECT_THROW(Game::UnitFactory::PlayerModel("2,zero,1", "PlayerMenSet"), std::invalid_argument);
}

} // namespace
