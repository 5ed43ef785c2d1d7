#pragma once
// Runs the engine in a window: SDL2 for the window, its events and a GL context, the GL renderer
// for the render world and the HUD. Each frame it queues SDL's events for the runtime's Input,
// runs one Runtime frame (which begins the input and processes UI clicks), draws every camera, the
// floating texts and the canvases, and waits for the next frame: 60 a second with vertical sync
// off by default, so an idle menu does not burn a core. Once the game sets its own target frame
// rate or vertical sync through Application, those win; Application::Quit() ends the run after
// the frame, and without RunInBackground() the game waits while the window is in the background.
//
// The runner draws the services that are current (the Runtime's RenderWorld, ShaderGlobals,
// EventSystem canvases and FloatingTextDisplay) and keeps the current Screen at the drawable's
// size and DPI (making a Screen of its own at Open() if none is current yet).
//
//   WindowRunnerOptions options;
//   options.frames = 120;
//   options.screenshotPath = "shot.png";
//   WindowRunner runner(options);
//   if (!runner.Open()) { print(runner.Error()); return 1; }
//   return runner.Run(*runtime);
//
// Works with SDL_VIDEODRIVER=offscreen (no X server), under Xvfb and on a real display. This
// header shows no SDL or GL type.
#include <memory>
#include <optional>
#include <string>

namespace Engine {

class FrameTimes;
class Runtime;
struct PixelImage;
struct RenderStats;

// Where a window is on the desktop and how large, in screen units.
struct WindowGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowGeometry&) const = default;
};

struct WindowRunnerOptions {
    int width = 540; // window size in screen units (drawable pixels may be more on high-DPI)
    int height = 960;
    std::optional<int> x; // the window's top-left corner; none, or off every display: centred
    std::optional<int> y;
    std::string title = "Fogshot";
    std::string iconPath;       // PNG the desktop shows for the window; one it cannot read is logged
    int frames = -1;            // stop after this many frames; -1 runs until the window closes
    std::string screenshotPath; // PNG of the last frame, written when the run stops
    bool showFps = false;       // frames per second, frame times, draw calls and triangles
    bool vsync = false;
    int targetFrameRate = 60; // the frame limiter; 0 runs frames as fast as they go
    bool hidden = false;      // no visible window: tests and benchmarks
    std::string texturesDir;  // named textures are <dir>/<name>.png
    std::string fontsDir = "/usr/share/fonts/truetype/dejavu";
};

class WindowRunner {
public:
    explicit WindowRunner(WindowRunnerOptions options = {});
    ~WindowRunner();
    WindowRunner(const WindowRunner&) = delete;
    WindowRunner& operator=(const WindowRunner&) = delete;

    // Opens the window and the GL context and builds the renderer. False with Error() when there is
    // no video driver, no usable context or a shader does not build.
    bool Open();
    const std::string& Error() const;
    const WindowRunnerOptions& Options() const;
    // Where the window is now (all zero before Open()).
    WindowGeometry Geometry() const;

    // Frames of `runtime` until the window closes, RequestStop() or the frame count; then the
    // screenshot, if one was asked for. 0, or 1 when the screenshot could not be written. A runtime
    // on manual time moves 1/60 s a frame, however long the frame took, so that run repeats itself.
    int Run(Runtime& runtime);
    // Ends Run() after the current frame (as Application::Quit() does).
    void RequestStop();
    bool StopRequested() const;

    // Handles pending window events, then draws what is current into the back buffer, HUD and
    // overlay included, without running an engine frame. `deltaSeconds` feeds the HUD's clock.
    void RenderFrame(float deltaSeconds = 1.0f / 60.0f);
    // The back buffer as last drawn, top row first.
    PixelImage Capture() const;
    bool SaveScreenshot(const std::string& path, std::string* error = nullptr) const;
    // Shows the back buffer.
    void Present();
    // Waits until the GPU has finished what it was given (benchmarks time whole frames with it).
    void Finish();

    // What the last RenderFrame() drew, and the recent frame times of Run().
    const RenderStats& LastFrameStats() const;
    const FrameTimes& Times() const;
    int DrawableWidth() const;
    int DrawableHeight() const;
    bool Gles() const;
    // Context version and renderer, e.g. "OpenGL ES 3.0 Mesa 22.3.6 on llvmpipe (...)".
    const std::string& GlDescription() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Engine
