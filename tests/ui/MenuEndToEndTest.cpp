#include "MenuTestFixture.h"

#include "game/config/GameParam.h"
#include "platform/ui/Canvas.h"
#include "ui/InputManager.h"
#include "ui/TouchPhase.h"

namespace {

using Game::Config::GameParam;
using Game::Managers::TouchPhase;

// The whole road of a finger: scripted pointer, engine input, UI hit test and click, the view's
// event, the menu mediator, the model, the settings store.
TEST_F(MenuTest, TappingTheNextSkinArrowOnScreenSavesTheOtherSkin) {
    ASSERT_TRUE(GetScene().Find("Hud/Menu")->ActiveSelf()) << "the first frame brought the menu up";
    ASSERT_EQ(Saved()["PlayerSkin"], static_cast<int>(GameParam::PlayerMenSet));
    auto* input = Root().Get<Game::Managers::InputManager>();

    Engine::Vector2 arrow = ScreenCenter(*GetScene().Find("Hud/Menu/NextSkin"));
    script.Press(arrow);
    Frames(1);
    EXPECT_EQ(input->Touch(), TouchPhase::Began);
    EXPECT_TRUE(input->IsTouchedByView<Engine::Canvas>()) << "the finger is on the HUD";
    EXPECT_EQ(Saved()["PlayerSkin"], static_cast<int>(GameParam::PlayerMenSet)) << "a button acts on release";
    script.Release(arrow);
    Frames(1);
    EXPECT_EQ(Hub().Model.PlayerSkin, GameParam::PlayerWomenSet);
    EXPECT_EQ(Saved()["PlayerSkin"], static_cast<int>(GameParam::PlayerWomenSet));

    // The preview in the middle of the screen is 3D scene, not HUD.
    Engine::Vector2 middle{runtime->GetScreen().Width() * 0.5f, runtime->GetScreen().Height() * 0.5f};
    script.Press(middle);
    Frames(1);
    EXPECT_FALSE(input->IsTouchedByView<Engine::Canvas>());
    script.Release(middle);
    Frames(1);
    Tap(ScreenCenter(*GetScene().Find("Hud/Menu/BackSkin")));
    EXPECT_EQ(Saved()["PlayerSkin"], static_cast<int>(GameParam::PlayerMenSet));
}

} // namespace
