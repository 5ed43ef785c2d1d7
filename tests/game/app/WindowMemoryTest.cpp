/*
 * Checks that a window's place and size survive from one run to the next through the settings
 * store. Write brings the size into the range Read accepts; Read gives nullopt both when nothing
 * is stored and when the value is unusable, but warns only about the latter.
 */
#include "game/app/WindowMemory.h"

#include "platform/storage/SettingsStore.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using Engine::WindowGeometry;
using Game::WindowMemory;

class WindowMemoryTest : public ::testing::Test {
protected:
    std::unique_ptr<Engine::SettingsStore> Open() const {
        // Every call opens the same file, so opening it again stands for the next run of the game.
        return std::make_unique<Engine::SettingsStore>(dir.Path() / "settings.sqlite3");
    }

    TestSupport::TempDir dir;
};

TEST_F(WindowMemoryTest, ThePlaceWrittenAtTheEndOfARunIsReadByTheNext) {
    {
        // The inner block destroys this store before the file is opened again, so the value read
        // later comes from the file and not from memory.
        auto store = Open();
        EXPECT_EQ(WindowMemory::Read(*store), std::nullopt) << "nothing remembered yet";
        WindowMemory::Write(*store, {-20, 35, 600, 1000});
    }
    auto store = Open();
    EXPECT_EQ(WindowMemory::Read(*store), (WindowGeometry{-20, 35, 600, 1000}));
    EXPECT_FALSE(store->HasKey("model")) << "the saved model is not where the window is kept";

    // A window the desktop made smaller or larger than --size takes is kept at the nearest size
    // that is read back.
    WindowMemory::Write(*store, {0, 0, 10, 9000});
    // Each side is limited by itself: width 10 rises to 64 and height 9000 drops to 8192.
    EXPECT_EQ(WindowMemory::Read(*store), (WindowGeometry{0, 0, 64, 8192}));
}

TEST_F(WindowMemoryTest, ABadStoredValueIsIgnoredWithOneWarningNamingTheStoreAndTheKey) {
    // In turn: text that is not JSON, the wrong kind of JSON, a missing, quoted or fractional
    // number, then numbers out of range. The huge ones catch a check made after narrowing: cut to
    // 32 bits, 18446744073709551615 becomes -1 and -9223372036854775808 becomes 0, and both would
    // pass as positions.
    const char* bad[] = {
        "",
        "540x960+10+10",
        "[10,10,540,960]",
        R"({"x":10,"y":10,"width":540})",
        R"({"x":10,"y":10,"width":"540","height":960})",
        R"({"x":10.5,"y":10,"width":540,"height":960})",
        R"({"x":10,"y":10,"width":63,"height":960})",
        R"({"x":10,"y":10,"width":540,"height":8193})",
        R"({"x":10,"y":10,"width":540,"height":99999999999999999999})",
        R"({"x":-40000,"y":10,"width":540,"height":960})",
        R"({"x":10,"y":18446744073709551615,"width":540,"height":960})",
        R"({"x":10,"y":-9223372036854775808,"width":540,"height":960})",
    };
    auto store = Open();
    for (const char* text : bad) {
        store->SetString(WindowMemory::kKey, text);
        // A new capture for each value, begun after the store was written, so the single entry
        // counted below comes from Read.
        TestSupport::LogCapture log;
        EXPECT_EQ(WindowMemory::Read(*store), std::nullopt) << text;
        ASSERT_EQ(log.entries.size(), 1u) << text;
        EXPECT_EQ(log.entries[0].first, Engine::LogLevel::Warning);
        EXPECT_NE(log.entries[0].second.find(store->FilePath().string() + ": key \"window\""),
                  std::string::npos)
            << log.entries[0].second;
    }
    // The outermost accepted values: one step further, as with width 63 or height 8193 above, is
    // refused.
    store->SetString(WindowMemory::kKey, R"({"x":-32767,"y":32767,"width":64,"height":8192})");
    EXPECT_EQ(WindowMemory::Read(*store), (WindowGeometry{-32767, 32767, 64, 8192})) << "the ends are taken";
}

} // namespace
