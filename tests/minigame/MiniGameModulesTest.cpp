/*
 * Enters the mini-game with one enemy and compares the props its item module holds with the
 * markers listed on the level's view, by number, place and bottle size.
 */
#include "MiniGameFixture.h"

#include "combat/props/ItemModuleView.h"
#include "combat/props/ItemView.h"
#include "minigame/MiniGameModules.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class MiniGameModulesTest : public MiniGameTest::MiniGameFixture {};

// The run's props stand only at the mini-game's own markers beside the road: none of the arena's
// cover by the pedestal, and bottles at the small size.
TEST_F(MiniGameModulesTest, PropsComeOnlyFromTheMiniGamesMarkers) {
    EnterMiniGame(0, 1);
    auto* props = MiniGame()->FindModule<Game::MiniGame::MiniGameItemModule>();
    ASSERT_NE(props, nullptr);
    const auto* view = GetScene().Find("Level")->GetComponent<Game::ItemModuleView>();
    // With no markers, zero props would match zero markers and the loop would check nothing, so an
    // empty list has to fail here.
    ASSERT_FALSE(view->MiniGameSpawnPoints.empty());
    EXPECT_EQ(props->Items().size(), view->MiniGameSpawnPoints.size());
    EXPECT_TRUE(Hub().NearItems.empty()) << "no cover near the character";
    for (const Game::ItemView* item : props->Items()) {
        const Engine::Vector3 at = item->GetTransform().Position();
        const bool onMarker =
            std::any_of(view->MiniGameSpawnPoints.begin(), view->MiniGameSpawnPoints.end(),
                        [&](const Engine::Transform* point) {
                            const Engine::Vector3 p = point->Position();
                            // Only the position on the ground is compared, to within 0.01 on each
                            // axis; a prop may stand higher or lower than its marker.
                            return std::abs(p.x - at.x) < 0.01f && std::abs(p.z - at.z) < 0.01f;
                        });
        EXPECT_TRUE(onMarker);
        // Other kinds of prop are checked for their place only.
        if (item->ItemType() == Game::ItemType::Bottle || item->ItemType() == Game::ItemType::ColaBottle)
            EXPECT_FLOAT_EQ(item->Size, Game::MiniGame::MiniGameItemModule::kBottleSize);
    }
}

} // namespace
