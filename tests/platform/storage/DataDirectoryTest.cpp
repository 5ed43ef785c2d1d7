#include "platform/storage/DataDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using Engine::DataDirectory;

namespace {

// Sets (or, with nullopt, removes) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

} // namespace

TEST(DataDirectory, ResolvesExplicitThenXdgThenHome) {
    struct Case {
        const char* explicitDir;
        std::optional<std::string> xdg;
        const char* expected;
    };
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
