// A runtime made while an assets folder is current gives its floating text display the game's styles.
#include "platform/app/Runtime.h"
#include "platform/base/DataError.h"
#include "platform/storage/Resources.h"
#include "platform/text/FloatingTextDisplay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Gives a test an assets folder of its own under the temp directory. The process id and the test
// name are part of the path, so tests running side by side do not touch each other's files.
class RuntimeStyles : public ::testing::Test {
protected:
    RuntimeStyles() {
        _root = fs::temp_directory_path() / ("fogshot-runtime-" + std::to_string(getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids get reused, so a folder left by an earlier run may still be there, with a
        // style file that would spoil the missing-file case.
        fs::remove_all(_root);
        fs::create_directories(_root / "text");
    }
    ~RuntimeStyles() override { fs::remove_all(_root); }

    fs::path _root;
};

TEST_F(RuntimeStyles, TheShippedStylesReachTheDisplay) {
    Engine::Resources resources(Engine::Resources::FindRoot());
    // The runtime is given no folder of its own, so the scope has to be open before CreateHeadless
    // for it to read the styles from these resources.
    Engine::Resources::Scope scope(resources);
    auto runtime = Engine::Runtime::CreateHeadless(0);
    // An assertion rather than an expectation, because the next line reads index 7 and needs at
    // least eight styles.
    ASSERT_GE(runtime->GetFloatingTexts().Styles().size(), 8u);
    EXPECT_EQ(runtime->GetFloatingTexts().Styles()[7].name, "headshot");
    runtime->GetFloatingTexts().Show("Headshot", 7, {});
    EXPECT_EQ(runtime->GetFloatingTexts().CountOfStyle(7), 1);
}

// Both faults must stop the runtime from being created, with an error that names the resource or
// the file on disk and the field.
TEST_F(RuntimeStyles, AMissingOrBadStyleFileIsADataErrorNamingIt) {
    Engine::Resources resources(_root);
    Engine::Resources::Scope scope(resources);
    // The order matters: once a case has written styles.json the file stays, so the case without a
    // file has to come first.
    const struct {
        const char* text; // null: no file
        std::string expected;
    } cases[] = {
        {nullptr, "Text/styles: the floating text styles are missing"},
        {R"({"styles": [{"fontSize": 30}]})",
         (_root / "text" / "styles.json").string() + ": styles[0].life: missing"},
    };
    for (const auto& c : cases) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the runtime reads it.
        if (c.text) std::ofstream(_root / "text" / "styles.json") << c.text;
        try {
            (void)Engine::Runtime::CreateHeadless(0);
            ADD_FAILURE() << "started with " << (c.text ? c.text : "no style file");
        } catch (const Engine::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

} // namespace
