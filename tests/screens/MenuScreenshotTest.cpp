#include "ui/MenuTestFixture.h"

#include "support/ImageCompare.h"

#include "game/config/GameParam.h"
#include "platform/gl/PixelImage.h"
#include "platform/gl/WindowRunner.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using Game::Config::GameParam;

// The menu as the offscreen driver draws it, in each skin, against stored frames.
class MenuScreenshotTest : public MenuTest {
protected:
    void SetUp() override {
        // Byte-identical frames on every machine: the offscreen driver and Mesa's software renderer,
        // held to what a phone has.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        setenv("MESA_GL_VERSION_OVERRIDE", "3.3", 1);
        setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 1);
        Engine::WindowRunnerOptions options;
        options.hidden = true;
        options.targetFrameRate = 0;
        options.texturesDir = (resources.Root() / "textures").string();
        runner = std::make_unique<Engine::WindowRunner>(options);
        if (!runner->Open()) GTEST_SKIP() << "no GL context: " << runner->Error();
    }

    Engine::PixelImage Shot() {
        Frames(3);
        runner->RenderFrame();
        return runner->Capture();
    }

    static std::filesystem::path Stored(const char* name) {
        return std::filesystem::path(__FILE__).parent_path() / "data" / name;
    }

    std::unique_ptr<Engine::WindowRunner> runner;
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

} // namespace
