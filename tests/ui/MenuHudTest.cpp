/*
 * Tests the menu HUD in the booted main scene: its level and progress display, the skin arrows and
 * the character preview. Some tests call the view directly, while others change the model and
 * enter the menu state again, or click buttons and follow the choice into the model, the preview
 * and the saved settings. The last one disposes the state manager and checks what hiding the menu
 * undoes.
 */
#include "MenuTestFixture.h"

#include "arena/UnitFactory.h"
#include "arena/units/UnitView.h"
#include "game/config/GameConfig.h"
#include "game/config/GameParam.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/HintView.h"

#include <string>
#include <vector>

namespace {

using Game::Config::GameParam;

// The path must name an object that has a text component, since neither lookup is checked for
// null.
std::string TextAt(Engine::Scene& scene, std::string_view path) {
    return scene.Find(path)->GetComponent<Engine::Text>()->GetText();
}

TEST_F(MenuTest, SetDataShowsTheLevelTheBarAndAPercentRoundedHalvesToEven) {
    struct Case {
        float progress;
        const char* percent;
    };
    // 0.125 and 0.375 are exact in binary, so they give true ties: 12.5 goes down to the even 12
    // and 37.5 up to the even 38. The bar's fill is compared with the unrounded fraction.
    const Case cases[] = {{0.0f, "0%"}, {0.125f, "12%"}, {0.375f, "38%"}, {0.5f, "50%"}, {0.99f, "99%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        View().SetData(7, c.progress);
        EXPECT_EQ(TextAt(GetScene(), "Hud/Menu/LevelValue"), "7");
        EXPECT_EQ(TextAt(GetScene(), "Hud/Menu/ProgressValue"), c.percent);
        EXPECT_FLOAT_EQ(
            GetScene().Find("Hud/Menu/ProgressBar/Fill")->GetComponent<Engine::Image>()->FillAmount(),
            c.progress);
    }
}

TEST_F(MenuTest, TheMenuShowsTheGroupReachedAndItsBarStopsAt99Percent) {
    // The shipped tables: 36 levels in groups of 3, so 12 groups.
    struct Case {
        int levelIndex;
        const char* level;
        const char* percent;
    };
    // Index 4 is in the second group, 4 / 3 = 1, so one of 12 groups is done: 8.33, shown as 8%.
    // Index 34 has 11 groups done, 91.67, shown as 92%. Index 36 would give 100% and is held at
    // 99%, while the level number goes on counting past the last group, as 90 / 3 + 1 = 31 shows.
    const Case cases[] = {
        {0, "1", "0%"}, {4, "2", "8%"}, {34, "12", "92%"}, {36, "13", "99%"}, {90, "31", "99%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelIndex);
        Hub().Model.LevelIndex = c.levelIndex;
        ReenterMenu();
        EXPECT_EQ(TextAt(GetScene(), "Hud/Menu/LevelValue"), c.level);
        EXPECT_EQ(TextAt(GetScene(), "Hud/Menu/ProgressValue"), c.percent);
    }
}

TEST_F(MenuTest, ArrowsWrapAroundTheSkinsDressThePreviewAndSaveEveryChoice) {
    ASSERT_EQ(Hub().Model.PlayerSkin, GameParam::PlayerMenSet);
    Game::UnitView* preview = View().HintModule()->Unit();
    ASSERT_NE(preview, nullptr) << "the preview made its character from the player template";
    const auto& config = *Root().Get<Game::Config::GameConfig>();
    // Compares the clothsets by value, so the preview may hold its own copy.
    auto dressedIn = [&](GameParam skin) {
        return *preview->Model().Clothset == *Game::UnitFactory::PlayerModel(config, skin).Clothset;
    };
    EXPECT_TRUE(dressedIn(GameParam::PlayerMenSet)) << "the saved skin is shown when the menu opens";
    struct Press {
        const char* arrow;
        GameParam skin;
    };
    // The presses carry on from one another, starting at the men's set. With two skins the second
    // Next wraps from last to first, and the first Back wraps from first to last.
    const Press presses[] = {{"Hud/Menu/NextSkin", GameParam::PlayerWomenSet},
                             {"Hud/Menu/NextSkin", GameParam::PlayerMenSet},
                             {"Hud/Menu/BackSkin", GameParam::PlayerWomenSet},
                             {"Hud/Menu/BackSkin", GameParam::PlayerMenSet}};
    for (const Press& press : presses) {
        SCOPED_TRACE(press.arrow);
        ButtonAt(press.arrow).Click();
        EXPECT_EQ(Hub().Model.PlayerSkin, press.skin);
        EXPECT_TRUE(dressedIn(press.skin));
        EXPECT_EQ(Saved()["PlayerSkin"], static_cast<int>(press.skin)) << "saved at once";
    }

    // A skin the arrows do not know is replaced by the last one, and saved.
    Hub().Model.PlayerSkin = GameParam::CarsSpeed;
    // The unknown skin is put straight into the model, so it is entering the menu that has to
    // replace and save it.
    ReenterMenu();
    EXPECT_EQ(Hub().Model.PlayerSkin, GameParam::PlayerWomenSet);
    EXPECT_EQ(Saved()["PlayerSkin"], static_cast<int>(GameParam::PlayerWomenSet));
}

TEST_F(MenuTest, ThePreviewIsOnScreenWhileTheMenuIsUpAndParkedWhenItGoes) {
    Game::UI::HintView* preview = View().HintModule();
    ASSERT_NE(preview, nullptr);
    Engine::Transform& unit = preview->Unit()->GetTransform();
    EXPECT_TRUE(preview->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(preview->Camera()->ClearFlags(), Engine::CameraClearFlags::Depth);
    EXPECT_EQ(preview->Camera()->TargetTexture(), nullptr) << "drawn straight onto the screen";
    EXPECT_EQ(unit.LocalPosition(), (Engine::Vector3{0, -0.75f, -15}));
    EXPECT_NEAR(unit.EulerAngles().y, 315.0f, 1e-3f);

    // The shadow follows the character's reference point along x after the frame's work.
    Engine::Transform* shadow = preview->ShadowTransform();
    // The unit moves along all three axes, so an unchanged y and z show that the shadow takes over
    // x alone.
    const Engine::Vector3 before = shadow->Position();
    unit.SetPosition(unit.Position() + Engine::Vector3{0.4f, 0.2f, 0.3f});
    Frames(1);
    EXPECT_NEAR(shadow->Position().x, unit.Position().x, 1e-5f);
    EXPECT_FLOAT_EQ(shadow->Position().y, before.y);
    EXPECT_FLOAT_EQ(shadow->Position().z, before.z);

    // The references taken above stay in use after this, because hiding switches the preview off
    // and leaves its objects in the scene.
    States().Dispose(); // the menu state goes, and hides its HUD
    EXPECT_FALSE(GetScene().Find("Hud/Menu")->ActiveSelf());
    EXPECT_FALSE(preview->GetGameObject().ActiveSelf());
    EXPECT_EQ(preview->Camera()->ClearFlags(), Engine::CameraClearFlags::SolidColor);
    // Parked, the camera draws into the preview's own texture again instead of onto the screen,
    // and clears to a solid color rather than depth only.
    EXPECT_EQ(preview->Camera()->TargetTexture(), preview->RenderTexture());
    EXPECT_NE(preview->RenderTexture(), nullptr);
    EXPECT_EQ(unit.LocalPosition(), Engine::Vector3::Zero());
    EXPECT_EQ(unit.LocalScale(), (Engine::Vector3{0.1f, 0.1f, 0.1f}));
    EXPECT_EQ(ButtonAt("Hud/Menu/NextSkin").ListenerCount(), 0) << "the hidden view let go of its buttons";
    EXPECT_EQ(ButtonAt("Hud/Menu/Play").ListenerCount(), 0);

    unit.SetPosition(unit.Position() + Engine::Vector3{1.0f, 0, 0});
    // Read after the move but before the frame, so any difference could only come from the frame's
    // own work.
    const float parked = shadow->Position().x;
    Frames(1);
    EXPECT_FLOAT_EQ(shadow->Position().x, parked) << "nothing follows once the menu is hidden";
}

} // namespace
