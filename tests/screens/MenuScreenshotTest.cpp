/*
 * Drives the game by pointer taps in an offscreen window and judges the captured pixels. One test
 * compares the menu with a stored frame before and after the skin is switched; the other enters
 * the arena and checks that the middle of the ring differs in colour from a corner of the frame.
 * Both take their pictures through Shot, which steps the game before it captures.
 */
#include "ui/MenuTestFixture.h"

#include "screens/ScreenshotFixture.h"
#include "support/ImageCompare.h"

#include "arena/fog/FogController.h"
#include "game/config/GameParam.h"
#include "platform/gl/PixelImage.h"
#include "platform/gl/WindowRunner.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using Game::Config::GameParam;

// The game as the offscreen driver draws it: the menu in each skin against stored frames, and the
// arena checked for content.
class MenuScreenshotTest : public TestSupport::ScreenshotFixture<MenuTest> {
protected:
    void SetUp() override { OpenWindow(); }

    // Hides the base Shot, which renders without stepping the game: three frames let the effect of
    // a tap settle first.
    Engine::PixelImage Shot() {
        Frames(3);
        return ScreenshotFixture::Shot();
    }
};

TEST_F(MenuScreenshotTest, EachSkinLooksAsStored) {
    ASSERT_EQ(Hub().Model.PlayerSkin, GameParam::PlayerMenSet);
    Engine::PixelImage men = Shot();
    EXPECT_GT(men.DistinctColors(), 300u) << "the street, the character and the HUD, not a blank frame";
    TestSupport::ExpectMatchesStored(men, Stored("menu_men.png"));

    Tap(ScreenCenter(*GetScene().Find("Hud/Menu/NextSkin")));
    ASSERT_EQ(Hub().Model.PlayerSkin, GameParam::PlayerWomenSet);
    TestSupport::ExpectMatchesStored(Shot(), Stored("menu_women.png"));
}

TEST_F(MenuScreenshotTest, TheArenaShowsTheRingInTheFog) {
    Tap(ScreenCenter(*GetScene().Find("Hud/Menu/Play")));
    ASSERT_NE(Hub().Fog, nullptr) << "Play enters the arena";
    Engine::PixelImage arena = Shot();
    EXPECT_GT(arena.DistinctColors(), 300u) << "the street, the sniper and the HUD, not a blank frame";

    const Engine::Camera* camera = Engine::RenderWorld::Current().MainCamera();
    ASSERT_NE(camera, nullptr);
    Engine::Vector3 centre = camera->WorldToScreenPoint(Hub().Fog->GetPositionHeightZero());
    ASSERT_GT(centre.z, 0.0f) << "the camera faces the ring";
    // Screen y grows upwards but image rows count from the top, so y is flipped: the fog sample at
    // y = height - 5 reads row 4, near the top left corner.
    auto at = [&](float x, float y) {
        const std::uint8_t* p = arena.At(static_cast<int>(x), arena.height - 1 - static_cast<int>(y));
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    std::array<int, 3> ring = at(centre.x, centre.y);
    std::array<int, 3> fog = at(5.0f, arena.height - 5.0f);
    int difference = 0;
    // The largest gap in a single channel counts: (90, 90, 90) against (120, 135, 140) gives 50,
    // which passes.
    for (int c = 0; c < 3; ++c) difference = std::max(difference, std::abs(ring[c] - fog[c]));
    EXPECT_GT(difference, 40) << "the ring's centre is clear of the fog that hides the edge of the frame";
}

} // namespace
