/*
 * Checks what happens to sound output when no device can be opened and when the game runs
 * headless. Each test first selects an SDL audio driver through environment variables, then starts
 * the code under test, since the choice has to be in place before a device is opened.
 */
#include "game/app/LaunchOptions.h"
#include "platform/audio/sdl/MixerAudioDevice.h"
#include "platform/log/Log.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Holds the driver choice for one scope. The destructor sets "dummy" instead of the earlier value,
// so later tests in the process stay off real hardware.
struct DriverScope {
    explicit DriverScope(const std::string& driver, const std::string& file = {}) {
        setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
        if (!file.empty()) setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    }
    ~DriverScope() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_DISKAUDIOFILE");
    }
};

TEST(AudioOutput, WithoutADeviceTheOutputIsSilentAndSaysSoOnce) {
    DriverScope driver("no-such-driver");
    std::vector<std::string> warnings;
    auto previous = Engine::Logger::SetCapture([&](Engine::LogLevel level, std::string_view line) {
        if (level == Engine::LogLevel::Warning) warnings.emplace_back(line);
    });
    auto output = Engine::OpenAudioOutput(22050, 16);
    // The capture lambda refers to the local warnings vector, so the previous capture goes back
    // before an ASSERT can leave the test.
    Engine::Logger::SetCapture(previous);
    ASSERT_NE(output, nullptr);
    EXPECT_FALSE(output->IsAudible());
    EXPECT_EQ(output->ChannelCount(), 16);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("No audio device"), std::string::npos) << warnings[0];
}

TEST(AudioOutput, AHeadlessRunOpensNoAudioDevice) {
    const auto dir = TestSupport::FreshFolder("headless-sound");
    const auto stream = dir / "stream.raw";
    // SDL's disk driver writes its output to the named file, so a missing file afterwards shows
    // that no device was opened.
    DriverScope driver("disk", stream.string());
    Game::LaunchOptions options;
    options.headless = true;
    options.autoplay = true;
    options.frames = 240;
    options.dataDir = (dir / "data").string();
    EXPECT_EQ(Game::RunGame(options), 0);
    Engine::Logger::CloseFile();
    EXPECT_FALSE(std::filesystem::exists(stream)) << "the disk driver was never opened";
}

} // namespace
