#pragma once
// The offscreen window every screenshot test draws into, over whichever game fixture the test
// plays on. Frames are byte-identical on every machine: SDL's offscreen driver and Mesa's software
// renderer, held to what a phone has. Where no GL context can be had the test is skipped.
#include "platform/gl/PixelImage.h"
#include "platform/gl/WindowRunner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace TestSupport {

template <class Fixture>
class ScreenshotFixture : public Fixture {
protected:
    // `options` may set the size; the rest (hidden, unpaced, the shipped textures) is set here.
    void OpenWindow(Engine::WindowRunnerOptions options = {}) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        setenv("MESA_GL_VERSION_OVERRIDE", "3.3", 1);
        setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 1);
        options.hidden = true;
        options.targetFrameRate = 0;
        options.texturesDir = (this->resources.Root() / "textures").string();
        runner = std::make_unique<Engine::WindowRunner>(options);
        if (!runner->Open()) GTEST_SKIP() << "no GL context: " << runner->Error();
    }

    Engine::PixelImage Shot() {
        runner->RenderFrame();
        return runner->Capture();
    }

    // Next to the source, found from the assets folder, not from __FILE__: the test runs from any
    // directory, and a compiler cache may make __FILE__ relative.
    std::filesystem::path Stored(const std::string& name) const {
        return this->resources.Root().parent_path() / "tests" / "screens" / "data" / name;
    }

    std::unique_ptr<Engine::WindowRunner> runner;
};

} // namespace TestSupport
