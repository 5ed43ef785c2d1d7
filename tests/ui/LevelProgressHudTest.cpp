/*
 * Checks the level progress HUD for several group sizes and level indexes. Each case installs its
 * own config in the root context, sets the level in the model, shows the HUD through the HUD
 * manager, and compares the text and the lit icons. Hiding the HUD must then return its icons to
 * the pool, which all the cases share.
 */
#include "MenuTestFixture.h"

#include "core/pool/ComponentPoolFactory.h"
#include "game/config/GameConfig.h"
#include "ui/hud/LevelIndexView.h"
#include "ui/hud/LevelProgressHudMediator.h"
#include "ui/hud/LevelProgressHudView.h"

#include "game/GameTestUtil.h"

#include <string>
#include <vector>

namespace {

using Game::UI::Hud::LevelIndexView;
using Game::UI::Hud::LevelProgressHudMediator;
using Game::UI::Hud::LevelProgressHudView;

// Builds a config of twelve identical level rows in which only the group size varies. The size
// goes in as text because the tables are parsed from strings.
Game::Config::GameConfig GroupsOf(int size) {
    std::vector<std::vector<std::string>> levels(12, GameTest::LevelRow());
    return Game::Config::GameConfig::Parse(
        GameTest::ValueRange({{"MaxLevelProgressCount"}, {std::to_string(size)}}),
        GameTest::ValueRange(levels));
}

TEST_F(MenuTest, LevelProgressNamesTheGroupAndLightsItsLevelsUpToTheCurrentOne) {
    auto* view = GetScene().Find("Hud/LevelProgress")->GetComponent<LevelProgressHudView>();
    Game::UI::Pool::ComponentPoolFactory* pool = view->Factory();
    auto* hudManager = Root().Get<Game::Managers::HudManager>();
    // Kept so that each pass can put it back: the config installed below is a local of the loop
    // body and is gone when the pass ends.
    auto* shipped = Root().Get<Game::Config::GameConfig>();
    struct Case {
        int groupSize;
        int levelIndex;
        const char* text;
        int lit;
    };
    // With groups of 3, index 7 gives 7 / 3 = 2, shown as level 3, and 7 % 3 = 1, so two icons are
    // lit.
    const Case cases[] = {
        {5, 0, "Level: 1", 1}, {5, 3, "Level: 1", 4}, {5, 4, "Level: 1", 5}, {5, 5, "Level: 2", 1},
        {3, 0, "Level: 1", 1}, {3, 2, "Level: 1", 3}, {3, 7, "Level: 3", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "groups of " << c.groupSize << ", level index " << c.levelIndex);
        Game::Config::GameConfig config = GroupsOf(c.groupSize);
        Root().Install(&config);
        Hub().Model.LevelIndex = c.levelIndex;

        auto* mediator = hudManager->ShowAdditional<LevelProgressHudMediator>();
        EXPECT_TRUE(view->GetGameObject().ActiveSelf());
        EXPECT_EQ(view->LevelText(), c.text);
        ASSERT_EQ(mediator->LevelIndexViews().size(), static_cast<std::size_t>(c.groupSize));
        std::vector<bool> shown;
        for (LevelIndexView* icon : mediator->LevelIndexViews()) shown.push_back(icon->IsIconShown());
        std::vector<bool> expected(static_cast<std::size_t>(c.groupSize), false);
        for (int i = 0; i < c.lit; ++i) expected[static_cast<std::size_t>(i)] = true;
        EXPECT_EQ(shown, expected) << "lit from the first icon on";
        EXPECT_EQ(pool->CountInstances(), c.groupSize);

        hudManager->HideAdditional<LevelProgressHudMediator>();
        EXPECT_FALSE(view->GetGameObject().ActiveSelf());
        EXPECT_EQ(pool->CountInstances(), 0) << "every icon back in the pool";
        Root().Install(shipped);
    }
    // The seven cases show 4 * 5 + 3 * 3 = 29 icons in total, yet no more than the largest group
    // may be left in the pool.
    EXPECT_LE(pool->CountFree(), 5) << "icons are reused, not made again for every showing";
}

} // namespace
