/*
 * Fires hint events on the hub and checks where the hints stand, which title they carry and when
 * they are refused or removed. Positions are built from the live camera by turning screen
 * fractions into world points, and are checked by projecting the title back onto the screen. Prop
 * hints also depend on flags in the model, and the pool on the Level object tells whether a
 * refused hint was really given back.
 */
#include "guidance/GuidanceFixture.h"

#include "guidance/HintModuleView.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Transform.h"
#include "ui/CameraOrbit.h"
#include "ui/GameView.h"

#include <gtest/gtest.h>

namespace {

using Engine::Vector3;
using Game::ItemType;
using Game::Modules::HintModule;
using Game::Modules::HintView;
using GuidanceTest::GuidanceFixture;

class HintModuleTest : public GuidanceFixture {
protected:
    void SetUp() override {
        // A lesson would freeze time and add hints of its own, which would upset the list sizes
        // checked below, so the tutorial is put behind before the arena is entered.
        PastTheTutorial();
        EnterArena(0);
    }
    Engine::Transform& CameraTransform() {
        return Root().Get<Game::UI::GameView>()->CameraOrbit()->GetTransform();
    }
    Engine::Camera& MainCamera() { return *Engine::RenderWorld::Current().MainCamera(); }
    // A world point 10 units out through the screen point (x, y) given as fractions of the screen.
    Vector3 Through(float x, float y) {
        // The fractions are scaled by the pixel size of the view, so (0.5, 0.5) is the middle of
        // the screen at any resolution.
        const Engine::Rect r = MainCamera().PixelRect();
        return MainCamera().ScreenToWorldPoint({r.width * x, r.height * y, 10.0f});
    }
    Vector3 TitleOnScreen(const HintView& hint) {
        return MainCamera().WorldToScreenPoint(hint.TitlePosition());
    }
};

TEST_F(HintModuleTest, AUnitHintStandsThreeUnitsFromTheCameraWithItsTitleInTheMiddleOfTheScreen) {
    const Vector3 eye = CameraTransform().Position();
    const Vector3 target = Through(0.05f, 0.5f); // near the left edge
    Hub().FireAddUnitHint(target, Game::EnemyType::Tank);
    ASSERT_EQ(Hints().UnitHints().size(), 1u);
    const HintView& hint = *Hints().UnitHints().front();
    EXPECT_EQ(hint.Title(), HintModule::kArmorUnitKillTitle);
    // The hint itself stays on the line from the camera to the target, 3 units out and 0.1 up,
    // even for a target near the edge. Its title is what gets pulled towards the middle, so it is
    // checked separately below.
    const Vector3 expected = eye + (target - eye).Normalized() * 3.0f + Vector3(0.0f, 0.1f, 0.0f);
    EXPECT_LT(Vector3::Distance(hint.GetTransform().Position(), expected), 1e-3f);

    // The margins are world points at the target's horizontal distance; the raised title lands
    // within a few pixels of them.
    const Engine::Rect r = MainCamera().PixelRect();
    // The slack is 2% of the width and serves both axes. On a view 540 pixels wide it is 10.8, so
    // the title's x may lie between about 178 and 362.
    const float slack = 0.02f * r.width;
    const Vector3 title = TitleOnScreen(hint);
    EXPECT_GE(title.x, 0.35f * r.width - slack) << "pulled in from the edge";
    EXPECT_LE(title.x, 0.65f * r.width + slack);
    EXPECT_GE(title.y, 0.15f * r.height - slack);
    EXPECT_LE(title.y, 0.85f * r.height + slack);

    Hub().FireRemoveUnitHints();
    EXPECT_TRUE(Hints().UnitHints().empty());
}

// Barrels, billboards and dumpsters get their hint until the player has hit one of that kind; other
// kinds never do, and a removal for another kind takes nothing away.
TEST_F(HintModuleTest, APropHintIsOfferedOnlyUntilThePlayerHasHitThatKind) {
    // flag and list are pointers to members, which lets one loop body run for each kind with its
    // own model flag and its own list.
    struct Case {
        ItemType kind;
        bool Game::GameModel::*flag;
        std::string_view title;
        const std::vector<HintView*>& (HintModule::*list)() const;
    };
    const Case cases[] = {
        {ItemType::ExplosionBarrel, &Game::GameModel::IsHitHintBarrel, HintModule::kExplodeTitle,
         &HintModule::BarrelHints},
        {ItemType::BillBoard, &Game::GameModel::IsHitHintBillBoard, HintModule::kDestroyTitle,
         &HintModule::BillBoardHints},
        {ItemType::Dumpster, &Game::GameModel::IsHitHintCardBox, HintModule::kContainerTitle,
         &HintModule::CardBoxHints},
    };
    // An empty list does not prove that a hint was given back, so the number of instances the pool
    // has out is checked as well.
    auto& pool = *GetScene().Find("Level")->GetComponent<Game::Modules::HintModuleView>();
    const Vector3 target = Through(0.5f, 0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        HintModule& hints = Hints();
        // The dot in c.flag binds tighter than .*, so this picks the member of Model that c.flag
        // points to. The calls through c.list need their parentheses because a call binds tighter
        // than .* does.
        Hub().Model.*c.flag = false;
        Hub().FireAddItemHint(target, c.kind);
        ASSERT_EQ((hints.*c.list)().size(), 1u);
        EXPECT_EQ((hints.*c.list)().front()->Title(), c.title);
        Hub().FireRemoveItemHints(ItemType::RoadCone);
        EXPECT_EQ((hints.*c.list)().size(), 1u) << "another kind's removal";
        Hub().FireRemoveItemHints(c.kind);
        EXPECT_TRUE((hints.*c.list)().empty());

        // The same event as before with the flag turned on; the flag is now what keeps the hint
        // away.
        Hub().Model.*c.flag = true;
        Hub().FireAddItemHint(target, c.kind);
        EXPECT_TRUE((hints.*c.list)().empty()) << "hit once: never offered again";
        EXPECT_EQ(pool.CountInstances(), 0) << "the hint went straight back";
    }
    Hub().FireAddItemHint(target, ItemType::RoadCone);
    EXPECT_EQ(pool.CountInstances(), 0) << "a road cone has no hint";
}

TEST_F(HintModuleTest, AHintBlinksWhileTimeStandsStill) {
    Hub().FireAddHelicopterHint(Through(0.5f, 0.7f));
    ASSERT_EQ(Hints().HelicopterHints().size(), 1u);
    EXPECT_EQ(Hints().HelicopterHints().front()->Title(), HintModule::kHelicopterTitle);
    auto* hand = Hints().HelicopterHints().front()->GetTransform().Find("Hand");
    ASSERT_NE(hand, nullptr);
    auto* sprite = hand->GetGameObject().GetComponent<Engine::SpriteRenderer>();
    // With a time scale of 0 the game clock stands still, so a change in the sprite's alpha below
    // has to come from real time.
    Engine::Clock::Current().SetTimeScale(0.0f);
    Frames(30);
    EXPECT_LT(sprite->GetColor().a, 0.9f) << "half a second of real time into the fade";
    // The alpha is sampled after 30, 60 and 90 frames, which is 0.5, 1 and 1.5 seconds at 60
    // frames a second. The value at 60 frames is the low mark that the last sample has to rise
    // above.
    Frames(30);
    const float low = sprite->GetColor().a;
    Frames(30);
    EXPECT_GT(sprite->GetColor().a, low) << "and back";
}

} // namespace
