/*
 * Loads text resources by the paths the game uses, which need not match the disk in letter case,
 * separators or extension. A found file comes back as its text; a missing or refused one gives an
 * empty optional and, if the caller passed a string, an explanation. The fixture builds a small
 * asset tree for each of its tests.
 */
#include "platform/storage/Resources.h"

#include "StorageTestUtil.h"

#include <gtest/gtest.h>

using Engine::Resources;
using StorageTest::TempDir;
using StorageTest::WriteFile;

namespace {

class ResourcesTest : public testing::Test {
protected:
    void SetUp() override {
        WriteFile(_dir.Path() / "config" / "Parameter.json", "parameters");
        WriteFile(_dir.Path() / "config" / "Notes.txt", "notes");
        // Two files share a stem, so the order in which extensions are tried decides which is
        // found.
        WriteFile(_dir.Path() / "config" / "Both.json", "json wins");
        WriteFile(_dir.Path() / "config" / "Both.txt", "txt loses");
        WriteFile(_dir.Path() / "config" / "Exact.cfg", "exact name");
        // On disk this folder is capitalised and config is not, so folder names are matched in
        // both directions.
        WriteFile(_dir.Path() / "Scenes" / "deep" / "Street.json", "street");
        WriteFile(_dir.Path() / "outside.txt", "at the root");
    }
    TempDir _dir;
};

} // namespace

TEST_F(ResourcesTest, FindsFilesByGamePath) {
    Resources resources(_dir.Path());
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"Config/Parameter", "parameters"}, // folder lower-cased, .json added
        {"config/parameter", "parameters"}, // file matched in any case
        {"CONFIG/Notes", "notes"},          // .txt when there is no .json
        {"Config/Both", "json wins"},        {"Config/Exact.cfg", "exact name"},
        {"scenes/Deep/street", "street"},    {"Config\\Parameter", "parameters"},
        {"Config//Parameter", "parameters"}, {"outside", "at the root"},
    };
    for (const auto& [path, content] : cases) {
        std::string error;
        EXPECT_EQ(resources.LoadText(path, &error), std::optional<std::string>(content))
            << path << ": " << error;
    }
}

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheAssetsFolder) {
    WriteFile(_dir.Path().parent_path() / "escape.json", "outside the assets");
    Resources resources(_dir.Path() / "config");
    // Refusal goes by the path's form: ./Parameter is turned down although Parameter.json lies
    // right in the root.
    for (const char* path :
         {"/etc/passwd", "../escape", "x/../../escape", "./Parameter", "C:/x", "\\config", ""}) {
        std::string error;
        EXPECT_FALSE(resources.LoadText(path, &error).has_value()) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
    std::filesystem::remove(_dir.Path().parent_path() / "escape.json");
}

TEST_F(ResourcesTest, AMissingResourceSaysWhereItLooked) {
    Resources resources(_dir.Path());
    std::string error;
    EXPECT_FALSE(resources.LoadText("Config/Level", &error).has_value());
    EXPECT_NE(error.find(_dir.Path().string()), std::string::npos) << error;
    // The error argument may be left out; a missing file then still just gives no value.
    EXPECT_FALSE(resources.LoadText("Missing/Parameter").has_value());
}

TEST(ResourcesRoot, AnExplicitFolderWinsOverTheEnvironment) {
    TempDir dir;
    EXPECT_EQ(Resources::FindRoot(dir.Path().string()), dir.Path());
}
