/*
 * Builds small folder trees under a temporary root and checks which one FindAssets picks. An
 * explicit folder comes first, then the environment's, then the installed place, then the build
 * tree. The first two are returned without a look inside; the last two count only if they hold
 * scenes/Main.json, and when neither does, a DataError lists them.
 */
#include "game/app/AssetsLocation.h"

#include "platform/base/DataError.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using Game::AssetsSearch;
using Game::FindAssets;
namespace fs = std::filesystem;

// An install prefix and a checkout side by side, each with or without the game's assets.
class AssetsLocationTest : public ::testing::Test {
protected:
    fs::path Prefix() const { return root.Path() / "prefix"; }
    fs::path Installed() const { return Prefix() / "share/fogshot/assets"; }
    fs::path Checkout() const { return root.Path() / "checkout/assets"; }
    // The scene file alone marks a folder as holding the game, so an empty JSON object is enough.
    static void Ship(const fs::path& assets) { TestSupport::WriteFile(assets / "scenes/Main.json", "{}"); }

    AssetsSearch Search() const {
        AssetsSearch search;
        search.executable = Prefix() / "bin/fogshot";
        // Relative to the program's folder: prefix/bin with ../share/fogshot/assets has to come
        // out as prefix/share/fogshot/assets. Paths compare by their text, so a ".." left in the
        // result would not equal Installed(). Neither bin nor the program is ever created here.
        search.installed = "../share/fogshot/assets";
        search.buildTree = Checkout();
        return search;
    }

    TestSupport::TempDir root;
};

TEST_F(AssetsLocationTest, TakesTheFirstPlaceThatHoldsTheGame) {
    struct Case {
        const char* name;
        bool installed, checkout;
        std::string explicitDir, environmentDir;
        fs::path expected;
    };
    // Never created, so the two rows that expect it also show that a folder named by the user is
    // not checked.
    const fs::path own = root.Path() / "own";
    const Case cases[] = {
        {"the installed layout beside the program", true, true, "", "", Installed()},
        {"the checkout it was built from, with no install", false, true, "", "", Checkout()},
        {"--assets over everything, as given", true, true, own.string(), "/elsewhere", own},
        {"FOGSHOT_ASSETS over the shipped places", true, true, "", own.string(), own},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one root, so what the previous case shipped has to go first.
        fs::remove_all(Prefix());
        fs::remove_all(Checkout());
        if (c.installed) Ship(Installed());
        if (c.checkout) Ship(Checkout());
        AssetsSearch search = Search();
        search.explicitDir = c.explicitDir;
        search.environmentDir = c.environmentDir;
        EXPECT_EQ(FindAssets(search), c.expected);
    }
}

TEST_F(AssetsLocationTest, AFolderWithoutTheMainSceneIsPassedOver) {
    fs::create_directories(Installed() / "scenes"); // an install whose files were removed
    Ship(Checkout());
    EXPECT_EQ(FindAssets(Search()), Checkout());
}

TEST_F(AssetsLocationTest, NoAssetsAnywhereSaysWhereItLooked) {
    try {
        FindAssets(Search());
        // Without this a search that quietly returned some path would pass, since the checks sit
        // in the handler.
        FAIL() << "no assets were there to find";
    } catch (const Engine::DataError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(Installed().string()), std::string::npos) << message;
        EXPECT_NE(message.find(Checkout().string()), std::string::npos) << message;
        EXPECT_NE(message.find("--assets"), std::string::npos) << message;
    }
}

} // namespace
