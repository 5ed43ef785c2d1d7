/*
 * Opens the window, builds the renderers on its GL context and drives the game loop. Open has to
 * succeed before RenderFrame or Run, which both check for the scene renderer. In each pass Run
 * pumps SDL events, advances the runtime, renders, presents and then sleeps for the frame limit.
 * RenderFrame draws the scene first and the HUD over it, both adding to the same frame statistics.
 * Sizes flow from the window through SyncSize to the input source and the current Screen.
 */
#include "platform/gl/WindowRunner.h"

#include "platform/app/Application.h"
#include "platform/app/Runtime.h"
#include "platform/gl/FpsOverlay.h"
#include "platform/gl/FrameTimes.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/GlImGui.h"
#include "platform/gl/GlSceneRenderer.h"
#include "platform/gl/GlWindow.h"
#include "platform/gl/HudPainter.h"
#include "platform/gl/PixelImage.h"
#include "platform/gl/RenderStats.h"
#include "platform/gl/SdlInputSource.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Screen.h"
#include "platform/render/ShaderGlobals.h"
#include "platform/time/Clock.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <thread>

namespace Engine {

// Members are destroyed in reverse order, so the window has to stay declared before the objects
// that use its GL context.
struct WindowRunner::Impl {
    explicit Impl(WindowRunnerOptions o) : options(std::move(o)) {}

    void PumpEvents();
    void SyncSize();
    void AttachInput(Input* input);
    // Frame rate and vertical sync: the options', until the game sets its own through Application.
    void ApplySettings();

    WindowRunnerOptions options;
    std::string error;
    bool stop = false;

    // Fallback screen, current only when nobody else made one current.
    std::unique_ptr<Screen> ownScreen;
    // Declared after ownScreen so that the scope ends before the screen it refers to is destroyed.
    std::optional<Screen::Scope> ownScreenScope;

    GlWindow window;
    std::unique_ptr<GlSceneRenderer> scene;
    std::unique_ptr<GlImGui> imgui;
    std::unique_ptr<HudPainter> hud;
    SdlInputSource input;
    // Not owned; Run clears it through AttachInput(nullptr) when its loop ends.
    Input* inputAttached = nullptr;

    bool focused = true;
    bool checkedErrors = false;
    // 0 means no limiter.
    int frameRate = 0;
    int vsync = 0;
    // Application's values as Open found them; ApplySettings takes a difference from these as the
    // game's own choice.
    int appFrameRateAtOpen = 0;
    int appVSyncAtOpen = 0;
    // FOGSHOT_UNCAPPED=1: no frame limiter, whatever the game asks for (to measure the window).
    bool uncapped = false;

    RenderStats stats;
    // Times from one frame's start to the next, limiter sleep included; busy stops after Present
    // and leaves that sleep out.
    FrameTimes frames;
    FrameTimes busy;
    std::string overlayText;
    int drawableWidth = 0;
    int drawableHeight = 0;
};

void WindowRunner::Impl::SyncSize() {
    int w = 0, h = 0, dw = 0, dh = 0;
    window.WindowSize(w, h);
    window.DrawableSize(dw, dh);
    input.SetWindowSize(w, h, dw, dh);
    drawableWidth = dw;
    drawableHeight = dh;
    if (Screen* screen = Screen::TryCurrent()) {
        // SDL may send two events for one resize, and Run syncs as well, so an unchanged size is
        // not set again.
        if (screen->Width() != dw || screen->Height() != dh) screen->SetSize(dw, dh);
        screen->SetDpi(window.Dpi());
    }
}

void WindowRunner::Impl::AttachInput(Input* target) {
    // Detaches only if our source is still in place; a source somebody else has set since then
    // stays.
    if (inputAttached && inputAttached->Source() == &input) inputAttached->SetSource(nullptr);
    inputAttached = target;
    if (target) target->SetSource(&input);
}

void WindowRunner::Impl::ApplySettings() {
    // If Application said 30 at Open and says 60 now, 60 wins. Going back to 30 makes the option
    // count again.
    int wantedRate = Application::TargetFrameRate() != appFrameRateAtOpen ? Application::TargetFrameRate()
                                                                          : options.targetFrameRate;
    frameRate = wantedRate > 0 && !uncapped ? wantedRate : 0;
    int wantedVSync =
        Application::VSyncCount() != appVSyncAtOpen ? Application::VSyncCount() : (options.vsync ? 1 : 0);
    // The swap interval is touched only on a change, as this runs every frame.
    if (wantedVSync != vsync) {
        vsync = wantedVSync;
        SDL_GL_SetSwapInterval(vsync > 0 ? 1 : 0);
    }
}

// Runs from both Run and RenderFrame, so a caller that only renders still has its events handled.
// A stop can therefore be raised in the middle of a frame.
void WindowRunner::Impl::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            stop = true;
        } else if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) stop = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                focused = false;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED)
                focused = true;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                SyncSize();
            input.Handle(e); // focus changes reach the game through its input
        } else {
            input.Handle(e);
        }
    }
}

WindowRunner::WindowRunner(WindowRunnerOptions options) : _impl(std::make_unique<Impl>(std::move(options))) {}

// The HUD painter goes first, as it was built on the ImGui layer and on the scene's textures and
// targets.
WindowRunner::~WindowRunner() {
    // GL objects go while the context still exists.
    _impl->hud.reset();
    _impl->imgui.reset();
    _impl->scene.reset();
}

const std::string& WindowRunner::Error() const {
    return _impl->error;
}
const WindowRunnerOptions& WindowRunner::Options() const {
    return _impl->options;
}

WindowGeometry WindowRunner::Geometry() const {
    WindowGeometry geometry;
    // Without an open window the caller gets a default WindowGeometry.
    if (!_impl->window.IsOpen()) return geometry;
    _impl->window.WindowPosition(geometry.x, geometry.y);
    _impl->window.WindowSize(geometry.width, geometry.height);
    return geometry;
}

bool WindowRunner::Open() {
    Impl& m = *_impl;
    GlWindow::Settings settings;
    settings.width = m.options.width;
    settings.height = m.options.height;
    settings.title = m.options.title;
    settings.hidden = m.options.hidden;
    settings.vsync = m.options.vsync;
    settings.x = m.options.x;
    settings.y = m.options.y;
    if (!m.window.Open(settings, m.error)) return false;
    // A missing or unreadable icon costs only a warning; the window opens without it.
    if (!m.options.iconPath.empty()) {
        PixelImage icon;
        std::string iconError;
        if (PixelImage::LoadPng(m.options.iconPath, icon, &iconError))
            m.window.SetIcon(icon.pixels.data(), icon.width, icon.height);
        else
            Logger::Warning("No window icon: " + iconError);
    }

    // Both renderers stay local until both are initialised. After a failure m.scene is still null,
    // so RenderFrame and Run refuse to start.
    auto scene = std::make_unique<GlSceneRenderer>();
    if (!scene->Init(m.window.Gles(), m.options.texturesDir, m.error)) return false;
    auto imgui = std::make_unique<GlImGui>();
    if (!imgui->Init(m.window.Gles(), m.options.fontsDir, m.error)) return false;
    m.scene = std::move(scene);
    m.imgui = std::move(imgui);
    m.hud = std::make_unique<HudPainter>(*m.imgui, m.scene->Textures(), m.scene->Targets());

    // Must precede SyncSize, which sizes whatever Screen is current.
    if (!Screen::TryCurrent()) {
        m.ownScreen = std::make_unique<Screen>();
        m.ownScreenScope.emplace(*m.ownScreen);
    }
    m.SyncSize();
    m.appFrameRateAtOpen = Application::TargetFrameRate();
    m.appVSyncAtOpen = Application::VSyncCount();
    // Records what the window was opened with, so ApplySettings sets the interval only when
    // something differs.
    m.vsync = m.options.vsync ? 1 : 0;
    const char* uncapped = std::getenv("FOGSHOT_UNCAPPED");
    // Only the exact value 1 counts; unset or anything else keeps the limiter.
    m.uncapped = uncapped && std::string_view(uncapped) == "1";
    m.frameRate = m.uncapped ? 0 : std::max(m.options.targetFrameRate, 0);
    const char* driver = SDL_GetCurrentVideoDriver();
    Logger::Info("Window " + std::to_string(m.drawableWidth) + "x" + std::to_string(m.drawableHeight) + " (" +
                 (driver ? driver : "?") + "), " + m.window.Description());
    return true;
}

void WindowRunner::RenderFrame(float deltaSeconds) {
    Impl& m = *_impl;
    Ensure(m.scene != nullptr, "WindowRunner::RenderFrame(): Open() first");
    // Comes before the viewport is set, so a resize waiting in the queue already applies to this
    // frame.
    m.PumpEvents();
    m.stats.Clear();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, m.drawableWidth, m.drawableHeight);
    // glClear obeys the scissor test and the depth mask, so state left by the previous frame could
    // otherwise keep part of the buffers from being cleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // With no current RenderWorld the background stays black and the HUD is still painted.
    if (const RenderWorld* world = RenderWorld::TryCurrent()) {
        const Clock* clock = Engine::Current<Clock>::TryGet();
        m.scene->Render(*world, ShaderGlobals::TryCurrent(), 0, clock ? clock->Time() : 0.0f, m.stats);
    }

    m.imgui->BeginFrame(m.drawableWidth, m.drawableHeight, deltaSeconds);
    m.hud->Paint(m.drawableWidth, m.drawableHeight);
    // The overlay grows with the drawable but never shrinks: a height of 1920 gives scale 2, and
    // 480 still gives 1.
    if (m.options.showFps)
        FpsOverlay::Draw(*m.imgui, m.overlayText,
                         std::max(1.0f, static_cast<float>(m.drawableHeight) / 960.0f));
    // The HUD must land in the window, whichever framebuffer the steps before left bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m.imgui->EndFrame(m.stats);
    if (!m.checkedErrors) {
        // One look after the first frame: a driver that rejects something says so in the log.
        m.checkedErrors = true;
        if (GLenum error = glGetError(); error != GL_NO_ERROR) {
            char text[64];
            std::snprintf(text, sizeof(text), "OpenGL reported error 0x%04X in the first frame", error);
            Logger::Warning(text);
        }
    }
}

// Reads the frame just drawn, so call it between RenderFrame and Present; after a swap the back
// buffer's contents are undefined.
PixelImage WindowRunner::Capture() const {
    const Impl& m = *_impl;
    PixelImage image;
    image.width = m.drawableWidth;
    image.height = m.drawableHeight;
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Four-byte pixels make every row a multiple of 4, so this alignment adds no padding and the
    // buffer fits exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    image.FlipRows();
    // Whatever the clears left in alpha, a screenshot is opaque.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

bool WindowRunner::SaveScreenshot(const std::string& path, std::string* error) const {
    return Capture().SavePng(path, error);
}

void WindowRunner::Present() {
    _impl->window.Swap();
}
// Blocks until the GPU has completed the commands issued so far.
void WindowRunner::Finish() {
    glFinish();
}

// Returns 0, or 1 when the requested screenshot could not be written.
int WindowRunner::Run(Runtime& runtime) {
    Impl& m = *_impl;
    Ensure(m.scene != nullptr, "WindowRunner::Run(): Open() first");
    using SteadyClock = std::chrono::steady_clock;
    int result = 0;
    int frame = 0;
    // A stop or quit requested before this call is forgotten, so the same runner can run again.
    m.stop = false;
    Application::ClearQuit();
    m.AttachInput(&runtime.GetInput());
    m.SyncSize();
    auto deadline = SteadyClock::now();
    auto previousStart = SteadyClock::now();
    while (!m.stop) {
        m.PumpEvents();
        if (m.stop) break;
        if (!m.focused && !Application::RunInBackground()) {
            // In the background the game waits; the clock clamps the long frame that follows.
            SDL_WaitEventTimeout(nullptr, 100);
            // Restarts both time marks, so the wait counts neither as a long frame nor as time
            // owed to the limiter.
            previousStart = deadline = SteadyClock::now();
            continue;
        }
        auto start = SteadyClock::now();
        // The first frame has no earlier start to measure from.
        if (frame > 0) m.frames.Add(std::chrono::duration<double>(start - previousStart).count());
        previousStart = start;
        m.ApplySettings();

        // Manual time advances by a fixed step however long the frame really took.
        if (runtime.ManualTime())
            runtime.Step(Runtime::kHeadlessFrameSeconds);
        else
            runtime.Frame();
        // Has to be built before RenderFrame clears the statistics, so the overlay shows the draw
        // calls of the previous frame.
        if (m.options.showFps) m.overlayText = FpsOverlay::Text(m.frames, m.busy, m.stats);
        RenderFrame(runtime.GetClock().UnscaledDeltaTime());
        ++frame;
        // Checked after rendering, so a frame count of 0 still draws one frame, as 1 does; a
        // negative count sets no limit.
        bool last =
            m.stop || Application::QuitRequested() || (m.options.frames >= 0 && frame >= m.options.frames);
        // Taken before Present, while the back buffer still holds this frame.
        if (last && !m.options.screenshotPath.empty()) {
            std::string error;
            if (SaveScreenshot(m.options.screenshotPath, &error)) {
                Logger::Info("Screenshot written to " + m.options.screenshotPath);
            } else {
                Logger::Error(error);
                result = 1;
            }
        }
        Present();
        m.busy.Add(std::chrono::duration<double>(SteadyClock::now() - start).count());
        if (last) break;

        // The deadline advances from the last deadline and not from now, so small oversleeps do
        // not add up. At 60 fps a deadline of 100 ms is followed by 116.7 ms; if the work lasts
        // until 150 ms, the new deadline is 150 ms.
        if (m.frameRate > 0) {
            auto period = std::chrono::duration_cast<SteadyClock::duration>(
                std::chrono::duration<double>(1.0 / m.frameRate));
            // After a stall the next frame starts at once; no burst of frames to catch up.
            deadline = std::max(deadline + period, SteadyClock::now());
            std::this_thread::sleep_until(deadline);
        } else {
            // Kept current so that a limiter switched on later measures its first period from
            // here.
            deadline = SteadyClock::now();
        }
    }
    // The runtime's input may outlive this runner and must not keep a pointer to its source.
    m.AttachInput(nullptr);
    if (m.options.showFps) {
        // The overlay's figures once more, for whoever measures from a terminal.
        std::string line = FpsOverlay::Text(m.frames, m.busy, m.stats);
        std::replace(line.begin(), line.end(), '\n', ',');
        Logger::Info(
            "Window " + std::to_string(m.drawableWidth) + "x" + std::to_string(m.drawableHeight) +
            (m.frameRate > 0 ? ", limited to " + std::to_string(m.frameRate) + " fps: " : ", uncapped: ") +
            line);
    }
    return result;
}

// Run notices this at its next check; a frame already under way is still finished and presented.
void WindowRunner::RequestStop() {
    _impl->stop = true;
}
bool WindowRunner::StopRequested() const {
    return _impl->stop;
}
// Valid until the next RenderFrame, which clears it and counts anew.
const RenderStats& WindowRunner::LastFrameStats() const {
    return _impl->stats;
}
const FrameTimes& WindowRunner::Times() const {
    return _impl->frames;
}
int WindowRunner::DrawableWidth() const {
    return _impl->drawableWidth;
}
int WindowRunner::DrawableHeight() const {
    return _impl->drawableHeight;
}
bool WindowRunner::Gles() const {
    return _impl->window.Gles();
}
const std::string& WindowRunner::GlDescription() const {
    return _impl->window.Description();
}

} // namespace Engine
