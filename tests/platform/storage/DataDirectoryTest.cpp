/*
 * Checks how the data folder is chosen: an explicit path first, then XDG_DATA_HOME, then HOME,
 * with both variables replaced while the cases run.
 */
#include "platform/storage/DataDirectory.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using Engine::DataDirectory;
using TestSupport::ScopedEnv;

TEST(DataDirectory, ResolvesExplicitThenXdgThenHome) {
    struct Case {
        const char* explicitDir;
        std::optional<std::string> xdg;
        const char* expected;
    };
    // An XDG value that is empty or relative is passed over as if unset. The app's folder name is
    // added to the XDG or home base but not to an explicit path.
    const Case cases[] = {
        {"/data/explicit", std::string("/xdg"), "/data/explicit"},
        {"", std::string("/xdg"), "/xdg/fogshot"},
        {"", std::nullopt, "/home/player/.local/share/fogshot"},
        {"", std::string(""), "/home/player/.local/share/fogshot"},
        {"", std::string("relative/xdg"), "/home/player/.local/share/fogshot"},
    };
    ScopedEnv home("HOME", "/home/player");
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DataDirectory::Resolve(c.explicitDir), std::filesystem::path(c.expected)) << c.expected;
    }
}

TEST(DataDirectory, ARelativeExplicitFolderIsMadeAbsolute) {
    std::filesystem::path resolved = DataDirectory::Resolve("some/dir");
    EXPECT_TRUE(resolved.is_absolute());
    EXPECT_EQ(resolved, std::filesystem::current_path() / "some" / "dir");
}
