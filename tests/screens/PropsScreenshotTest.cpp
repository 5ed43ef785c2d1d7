// The props as the offscreen driver draws them, against stored frames: a stage with all three
// kinds of cover (billboard, dumpster, barrel) and the street props round the far side of the ring,
// and the same stage a moment after its barrel was shot.
#include "ui/MenuTestFixture.h"

#include "screens/ScreenshotFixture.h"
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

class PropsScreenshotTest : public TestSupport::ScreenshotFixture<MenuTest> {
protected:
    // The first stage of the third block: a billboard, a dumpster and a barrel near the pedestal.
    static constexpr int kStage = 6;

    void SetUp() override { OpenWindow(); }
    Game::ExplosionBarrelView* Barrel() {
        for (Game::ItemView* item : Hub().NearItems)
            if (auto* barrel = dynamic_cast<Game::ExplosionBarrelView*>(item)) return barrel;
        return nullptr;
    }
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
