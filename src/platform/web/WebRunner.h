#pragma once
// Runs the engine in a browser page: the browser drives the frames (emscripten_set_main_loop, one
// frame a display refresh), and WebGL 2 on the page's canvas draws with the same renderer, shaders
// and HUD painter as the window. Every frame the canvas is sized to its place on the page times the
// device pixel ratio, and the current Screen follows it. Touches, the mouse and keys reach the
// runtime's Input as the window's events do; a hidden page (another tab, the phone's home screen)
// waits as a window in the background does, and asks for the saved files to be synced first, since
// the browser may drop a hidden page without another word.
//
// Start() returns at once; the frames go on after main() has returned, so the runtime and all it
// uses must live as long as the page. A frame that throws stops the loop and tells the page
// (Module.fogshotStopped(message)), so the player sees why it stopped.
//
//   WebRunner runner(options);
//   if (!runner.Open()) { show(runner.Error()); return; }  // e.g. no WebGL 2
//   runner.Start(*runtime);
//
// For tests and tools the page can call three exported functions (Module.ccall):
// fogshot_stats() (JSON: frames, frame rate, frame times, first-frame time, canvas size),
// fogshot_find(path) (the CSS centre "x y" of a UI object, empty when absent or inactive) and
// fogshot_setting(key) (a settings value, empty when absent).
#include <memory>
#include <string>

namespace Engine {

class FrameTimes;
class Runtime;

struct WebRunnerOptions {
    std::string canvas = "#canvas"; // the canvas's CSS selector
    bool showFps = false;
    std::string texturesDir;         // named textures are <dir>/<name>.png
    std::string fontsDir = "/fonts"; // DejaVuSans.ttf and DejaVuSans-Bold.ttf, packed with the page
};

class WebRunner {
public:
    explicit WebRunner(WebRunnerOptions options = {});
    ~WebRunner();
    WebRunner(const WebRunner&) = delete;
    WebRunner& operator=(const WebRunner&) = delete;

    // Makes the WebGL 2 context and builds the renderer. False with Error() when the browser has no
    // WebGL 2 or a shader does not build.
    bool Open();
    const std::string& Error() const;

    // Hands the frames of `runtime` to the browser and returns.
    void Start(Runtime& runtime);
    // Stops the frames after the current one.
    void Stop();
    const FrameTimes& Times() const;

    // What the exported functions answer, from the runner whose frames run.
    static std::string RunningStats();
    static std::string RunningFind(const char* path);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Engine
