// The props as the offscreen driver draws them, against stored frames: a stage with all three
// kinds of cover (billboard, dumpster, barrel) and the street props round the far side of the ring,
// and the same stage a moment after its barrel was shot.
#include "ui/MenuTestFixture.h"

#include "support/ImageCompare.h"

#include "combat/props/ExplosionBarrelView.h"
#include "game/states/GamePlayState.h"
#include "platform/gl/PixelImage.h"
#include "platform/gl/WindowRunner.h"
#include "platform/physics/Collider.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

class PropsScreenshotTest : public MenuTest {
protected:
    // The first stage of the third block: a billboard, a dumpster and a barrel near the pedestal.
    static constexpr int kStage = 6;

    void SetUp() override {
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
        runner->RenderFrame();
        return runner->Capture();
    }
    // Found from the assets folder, not from __FILE__: a compiler cache may make that relative.
    std::filesystem::path Stored(const char* name) const {
        return resources.Root().parent_path() / "tests" / "screens" / "data" / name;
    }
    Game::ExplosionBarrelView* Barrel() {
        for (Game::ItemView* item : Hub().NearItems)
            if (auto* barrel = dynamic_cast<Game::ExplosionBarrelView*>(item)) return barrel;
        return nullptr;
    }

    std::unique_ptr<Engine::WindowRunner> runner;
};

TEST_F(PropsScreenshotTest, CoverAndStreetPropsLookAsStoredAndABlastThrowsThemAbout) {
    Hub().Model.LevelIndex = kStage;
    States().SwitchToState<Game::States::GamePlayState>();
    Frames(3);
    ASSERT_EQ(Hub().NearItems.size(), 3u) << "billboard, dumpster and barrel";
    Engine::PixelImage standing = Shot();
    EXPECT_GT(standing.DistinctColors(), 300u);
    TestSupport::ExpectMatchesStored(standing, Stored("props_stage7.png"));

    Game::ExplosionBarrelView* barrel = Barrel();
    ASSERT_NE(barrel, nullptr);
    Engine::RaycastHit hit;
    hit.collider = barrel->Colliders().front();
    hit.point = barrel->Position();
    Hub().FireItemHit(hit, Engine::Vector3(-8.0f, 0.0f, 0.0f));
    Frames(12);
    TestSupport::ExpectMatchesStored(Shot(), Stored("props_stage7_blast.png"));
}

} // namespace
