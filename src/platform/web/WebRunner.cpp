/*
 * Runs a Runtime inside a browser page. Open creates a WebGL 2 context on a canvas element and
 * builds the renderers; Start then connects the input, registers the page's event callbacks and
 * lets the browser call Tick for each frame. Frame matches the drawable to the canvas, paces
 * itself, steps the game and draws the world, the HUD and the optional overlay. Events arrive
 * between frames and go into the WebInputSource. The running instance is kept in g_running,
 * through which the exported C functions at the end answer the page's questions.
 */
#include "platform/web/WebRunner.h"

#include "platform/app/Application.h"
#include "platform/app/Runtime.h"
#include "platform/base/Assert.h"
#include "platform/gl/FpsOverlay.h"
#include "platform/gl/FrameTimes.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/GlImGui.h"
#include "platform/gl/GlSceneRenderer.h"
#include "platform/gl/HudPainter.h"
#include "platform/gl/RenderStats.h"
#include "platform/input/Input.h"
#include "platform/input/WebInputSource.h"
#include "platform/log/Log.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Screen.h"
#include "platform/render/ShaderGlobals.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/storage/BrowserFiles.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Clock.h"
#include "platform/ui/RectTransform.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

namespace Engine {

namespace {
// A phone's CSS pixel is about one 160-dpi unit; the drawable holds the device pixel ratio more.
constexpr float kCssPixelDpi = 160.0f;
} // namespace

// The main loop and the event callbacks carry this object's raw address as their user pointer and
// cast it back, so it has to stay alive and in place while frames run.
struct WebRunner::Impl {
    explicit Impl(WebRunnerOptions o) : options(std::move(o)) {}

    void SyncSize();
    void Frame();
    void Render(float deltaSeconds);
    void RegisterEvents();
    std::string StatsJson() const;
    std::string FindOnScreen(const char* path) const;

    static void Tick(void* impl);
    static EM_BOOL OnTouch(int eventType, const EmscriptenTouchEvent* e, void* user);
    static EM_BOOL OnMouse(int eventType, const EmscriptenMouseEvent* e, void* user);
    static EM_BOOL OnKey(int eventType, const EmscriptenKeyboardEvent* e, void* user);
    static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user);

    WebRunnerOptions options;
    std::string error;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;

    std::unique_ptr<Screen> ownScreen;
    // Declared after ownScreen so that it is destroyed first, while the screen it was made from
    // still exists.
    std::optional<Screen::Scope> ownScreenScope;
    std::unique_ptr<GlSceneRenderer> scene;
    std::unique_ptr<GlImGui> imgui;
    std::unique_ptr<HudPainter> hud;
    WebInputSource input;
    // Not owned. Null until Start, which FindOnScreen checks for.
    Runtime* runtime = nullptr;

    bool hidden = false;
    int appFrameRateAtOpen = 0;
    long frame = 0;
    double previousStart = 0.0;
    // Stays at -1 until the first frame is drawn, and is reported that way in the statistics.
    double firstFrameMs = -1.0;

    RenderStats stats;
    FrameTimes frames;
    // Time spent working inside a frame, whereas frames holds the time from one frame's start to
    // the next.
    FrameTimes busy;
    std::string overlayText;
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    int drawableWidth = 0;
    int drawableHeight = 0;
};

namespace {

// The runner whose frames run, for the exported functions.
void* g_running = nullptr;

// The default case stands for the end of a touch; OnTouch deals with cancelled touches before it
// calls this.
WebInputSource::Phase TouchPhase(int eventType) {
    switch (eventType) {
    case EMSCRIPTEN_EVENT_TOUCHSTART:
        return WebInputSource::Phase::Down;
    case EMSCRIPTEN_EVENT_TOUCHMOVE:
        return WebInputSource::Phase::Move;
    default:
        return WebInputSource::Phase::Up;
    }
}

} // namespace

void WebRunner::Impl::Tick(void* impl) {
    static_cast<Impl*>(impl)->Frame();
}

EM_BOOL WebRunner::Impl::OnTouch(int eventType, const EmscriptenTouchEvent* e, void* user) {
    auto& input = static_cast<Impl*>(user)->input;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The event lists the fingers that are merely resting too; without this test they would be
        // reported again with the phase of another finger.
        if (!t.isChanged) continue;
        if (eventType == EMSCRIPTEN_EVENT_TOUCHCANCEL)
            input.TouchCancel(t.identifier);
        else
            input.Touch(TouchPhase(eventType), t.identifier, static_cast<double>(t.targetX),
                        static_cast<double>(t.targetY));
    }
    // Handled here: no scrolling or zooming, and no mouse events made up from the touch.
    return EM_TRUE;
}

EM_BOOL WebRunner::Impl::OnMouse(int eventType, const EmscriptenMouseEvent* e, void* user) {
    auto& input = static_cast<Impl*>(user)->input;
    WebInputSource::Phase phase = eventType == EMSCRIPTEN_EVENT_MOUSEDOWN ? WebInputSource::Phase::Down
                                  : eventType == EMSCRIPTEN_EVENT_MOUSEUP ? WebInputSource::Phase::Up
                                                                          : WebInputSource::Phase::Move;
    input.Mouse(phase, e->button, static_cast<double>(e->targetX), static_cast<double>(e->targetY));
    return EM_TRUE;
}

EM_BOOL WebRunner::Impl::OnKey(int eventType, const EmscriptenKeyboardEvent* e, void* user) {
    auto& input = static_cast<Impl*>(user)->input;
    input.Key(eventType == EMSCRIPTEN_EVENT_KEYDOWN, e->code, e->repeat);
    // The browser keeps its own shortcuts (reload, full screen, developer tools).
    return EM_FALSE;
}

// Acts only when the state really changes, so a repeated event neither logs nor shifts the focus
// twice. Files are persisted on hiding because a browser may discard a hidden page without a
// further event.
EM_BOOL WebRunner::Impl::OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    auto& m = *static_cast<Impl*>(user);
    bool wasHidden = m.hidden;
    m.hidden = e->hidden;
    if (m.hidden && !wasHidden) {
        Logger::Info("Page hidden: the game waits");
        m.input.Focus(false);
        BrowserFiles::Persist();
    } else if (!m.hidden && wasHidden) {
        Logger::Info("Page shown: the game goes on");
        m.input.Focus(true);
    }
    return EM_FALSE;
}

void WebRunner::Impl::RegisterEvents() {
    const char* canvas = options.canvas.c_str();
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(canvas, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(canvas, this, EM_TRUE, OnMouse);
    // Keys are listened for on the window, since a canvas gets key events only while it has the
    // focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
    // A page opened in a background tab starts hidden without a change event, so the state is
    // asked for once.
    EmscriptenVisibilityChangeEvent visibility;
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS)
        hidden = visibility.hidden;
}

// Brings the canvas's drawable, the input source and the current Screen to the size the page gives
// the element. It runs at the start of every frame, so a resized window or a changed pixel ratio
// is picked up without an event of its own.
void WebRunner::Impl::SyncSize() {
    double cw = 0.0, ch = 0.0;
    emscripten_get_element_css_size(options.canvas.c_str(), &cw, &ch);
    double ratio = std::max(emscripten_get_device_pixel_ratio(), 0.25);
    // CSS pixels times the device pixel ratio, rounded: 390 at a ratio of 3 gives 1170. The lower
    // bound of 1 keeps the drawable from being empty when the element has no size.
    int w = std::max(1, static_cast<int>(std::lround(cw * ratio)));
    int h = std::max(1, static_cast<int>(std::lround(ch * ratio)));
    if (w != drawableWidth || h != drawableHeight) {
        // Setting a canvas's size clears it even if the size is the same, so this is done only on
        // a real change.
        emscripten_set_canvas_element_size(options.canvas.c_str(), w, h);
        drawableWidth = w;
        drawableHeight = h;
    }
    cssWidth = cw;
    cssHeight = ch;
    input.SetCanvasSize(cw, ch, w, h);
    if (Screen* screen = Screen::TryCurrent()) {
        if (screen->Width() != w || screen->Height() != h) screen->SetSize(w, h);
        // A ratio of 3 gives 480 dpi.
        screen->SetDpi(kCssPixelDpi * static_cast<float>(ratio));
    }
}

// Draws back to front: the scene first, then the HUD, then the frame rate text. Clearing stats
// here means they describe one frame, and they stay readable until the next call.
void WebRunner::Impl::Render(float deltaSeconds) {
    stats.Clear();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth, drawableHeight);
    // glClear obeys the scissor test and the depth mask, so both are reset first; otherwise only
    // part of the canvas, or no depth at all, might be cleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Without a current world the canvas stays black and the HUD is still painted.
    if (const RenderWorld* world = RenderWorld::TryCurrent()) {
        const Clock* clock = Engine::Current<Clock>::TryGet();
        scene->Render(*world, ShaderGlobals::TryCurrent(), 0, clock ? clock->Time() : 0.0f, stats);
    }
    imgui->BeginFrame(drawableWidth, drawableHeight, deltaSeconds);
    hud->Paint(drawableWidth, drawableHeight);
    // The text grows with the drawable but never shrinks: a height of 1920 gives a scale of 2, a
    // height of 720 gives 1.
    if (options.showFps)
        FpsOverlay::Draw(*imgui, overlayText, std::max(1.0f, static_cast<float>(drawableHeight) / 960.0f));
    // Whatever framebuffer was bound in between, EndFrame starts with the canvas.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    imgui->EndFrame(stats);
}

void WebRunner::Impl::Frame() {
    try {
        SyncSize();
        double start = emscripten_get_now();
        if (hidden && !Application::RunInBackground()) {
            // The clock clamps the long frame that follows.
            previousStart = start;
            return;
        }
        // The browser calls once a display refresh; a lower rate the game asked for skips calls.
        int rate = Application::TargetFrameRate() != appFrameRateAtOpen ? Application::TargetFrameRate() : 0;
        // Applies only when the target rate differs from the one found in Open. At a rate of 30
        // the limit is 33.3 - 2 = 31.3 ms: on a 60 Hz display the call after 16.7 ms is skipped
        // and the one after 33.3 ms runs. The 2 ms let a slightly early call through. A skipped
        // call leaves previousStart alone, so the waiting time adds up.
        if (rate > 0 && frame > 0 && start - previousStart < 1000.0 / rate - 2.0) return;
        if (frame > 0) frames.Add((start - previousStart) / 1000.0);
        previousStart = start;

        runtime->Frame();
        // Has to come before Render, which clears stats; the overlay therefore shows the figures
        // of the frame before.
        if (options.showFps) overlayText = FpsOverlay::Text(frames, busy, stats);
        Render(runtime->GetClock().UnscaledDeltaTime());
        busy.Add((emscripten_get_now() - start) / 1000.0);
        if (frame == 0) {
            // The browser's clock counts from the start of the page load, so the reading itself is
            // the elapsed time.
            firstFrameMs = emscripten_get_now();
            if (GLenum glError = glGetError(); glError != GL_NO_ERROR)
                Logger::Warning(fmt::format("WebGL reported error 0x{:04X} in the first frame", glError));
            Logger::Info(fmt::format("First frame {}x{} drawn {:.0f} ms after the page began to load",
                                     drawableWidth, drawableHeight, firstFrameMs));
        }
        ++frame;
        // Checked after drawing, so the frame in which the game asks to quit is still shown.
        // g_running stays set, and the page can go on reading the statistics.
        if (Application::QuitRequested()) {
            Logger::Info("The game quit");
            emscripten_cancel_main_loop();
            BrowserFiles::Persist();
        }
    } catch (const std::exception& e) {
        // The loop is cancelled first so that no further frame runs on a game that has thrown.
        emscripten_cancel_main_loop();
        std::string message = std::string("fogshot stopped: ") + e.what();
        Logger::Error(message);
        BrowserFiles::Persist();
        // The page may define this hook to show the message; without it the error is only logged.
        // UTF8ToString copies the text, so the script does not depend on the local string.
        MAIN_THREAD_EM_ASM(
            {
                if (Module["fogshotStopped"]) Module["fogshotStopped"](UTF8ToString($0));
            },
            message.c_str());
    }
}

// The doubled braces are fmt's way of writing a literal one. Times are held in seconds and given
// in milliseconds; all values are numbers, so nothing needs quoting.
std::string WebRunner::Impl::StatsJson() const {
    return fmt::format("{{\"frames\":{},\"fps\":{:.2f},\"frameMedianMs\":{:.3f},\"frameP99Ms\":{:.3f},"
                       "\"busyMedianMs\":{:.3f},\"firstFrameMs\":{:.1f},\"width\":{},\"height\":{},"
                       "\"drawCalls\":{},\"triangles\":{}}}",
                       frame, frames.FramesPerSecond(), frames.MedianSeconds() * 1000.0,
                       frames.Percentile99Seconds() * 1000.0, busy.MedianSeconds() * 1000.0, firstFrameMs,
                       drawableWidth, drawableHeight, stats.drawCalls, stats.triangles);
}

// Gives the centre of a widget as "x y" in CSS pixels from the canvas's top-left corner, the space
// that page events use. The result is empty when the object is not found, is inactive or has no
// RectTransform, or when there is no size yet.
std::string WebRunner::Impl::FindOnScreen(const char* path) const {
    if (!runtime || !path) return {};
    GameObject* object = runtime->GetScene().Find(path);
    if (!object || !object->ActiveInHierarchy()) return {};
    const RectTransform* rect = object->GetComponent<RectTransform>();
    if (!rect || drawableWidth <= 0 || cssWidth <= 0.0) return {};
    Rect r = rect->ScreenRect();
    // Scales drawable pixels to CSS pixels and turns y over, because ScreenRect counts from the
    // bottom. With a 1200x800 drawable shown at 600x400, a centre at (300, 600) becomes (150,
    // 100).
    double x = (r.x + r.width * 0.5) * cssWidth / drawableWidth;
    double y = (drawableHeight - (r.y + r.height * 0.5)) * cssHeight / drawableHeight;
    return fmt::format("{:.1f} {:.1f}", x, y);
}

WebRunner::WebRunner(WebRunnerOptions options) : _impl(std::make_unique<Impl>(std::move(options))) {}

WebRunner::~WebRunner() {
    if (g_running == _impl.get()) {
        emscripten_cancel_main_loop();
        g_running = nullptr;
    }
    // The HUD painter was built on the ImGui layer and the scene's textures and targets, so it
    // goes first. All three are released before the WebGL context they draw with is destroyed.
    _impl->hud.reset();
    _impl->imgui.reset();
    _impl->scene.reset();
    if (_impl->context > 0) emscripten_webgl_destroy_context(_impl->context);
}

const std::string& WebRunner::Error() const {
    return _impl->error;
}

const FrameTimes& WebRunner::Times() const {
    return _impl->frames;
}

bool WebRunner::Open() {
    Impl& m = *_impl;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // An opaque canvas, so the page behind it does not show through where the drawing has a low
    // alpha.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    // Tests and screenshots read the canvas between frames.
    attributes.preserveDrawingBuffer = EM_TRUE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    m.context = emscripten_webgl_create_context(m.options.canvas.c_str(), &attributes);
    if (m.context <= 0) {
        m.error = "this browser has no WebGL 2";
        return false;
    }
    emscripten_webgl_make_context_current(m.context);

    // Both renderers are built in locals and moved into place only once both have initialised.
    // After a failure m.scene is still null, which makes Start refuse to run, and Init has been
    // given m.error for the reason.
    auto scene = std::make_unique<GlSceneRenderer>();
    if (!scene->Init(true, m.options.texturesDir, m.error)) return false;
    auto imgui = std::make_unique<GlImGui>();
    if (!imgui->Init(true, m.options.fontsDir, m.error)) return false;
    m.scene = std::move(scene);
    m.imgui = std::move(imgui);
    m.hud = std::make_unique<HudPainter>(*m.imgui, m.scene->Textures(), m.scene->Targets());

    // An existing current Screen is used as it is. Otherwise one is made here, before SyncSize,
    // which passes the size and dpi to whichever Screen is current.
    if (!Screen::TryCurrent()) {
        m.ownScreen = std::make_unique<Screen>();
        m.ownScreenScope.emplace(*m.ownScreen);
    }
    m.SyncSize();
    m.appFrameRateAtOpen = Application::TargetFrameRate();
    Logger::Info(fmt::format("Canvas {}x{} (device pixel ratio {:.2f}), {} on {}", m.drawableWidth,
                             m.drawableHeight, emscripten_get_device_pixel_ratio(),
                             reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                             reinterpret_cast<const char*>(glGetString(GL_RENDERER))));
    return true;
}

// Needs a successful Open and no other running instance. The runtime is kept by address and its
// input reads from this object's source, so both the runtime and the runner have to outlive the
// frames.
void WebRunner::Start(Runtime& runtime) {
    Impl& m = *_impl;
    Ensure(m.scene != nullptr, "WebRunner::Start(): Open() first");
    Ensure(g_running == nullptr, "WebRunner::Start(): one runner a page");
    m.runtime = &runtime;
    Application::ClearQuit();
    runtime.GetInput().SetSource(&m.input);
    m.SyncSize();
    m.RegisterEvents();
    g_running = &m;
    m.previousStart = emscripten_get_now();
    // No simulated infinite loop: main() returns and the page's runtime stays (no exit at the end).
    emscripten_set_main_loop_arg(&Impl::Tick, &m, 0, EM_FALSE);
}

// Does nothing unless this runner is the running one. g_running is left set until the destructor
// clears it, so RunningStats still answers after a stop.
void WebRunner::Stop() {
    if (g_running == _impl.get()) emscripten_cancel_main_loop();
}

} // namespace Engine

namespace Engine {

std::string WebRunner::RunningStats() {
    return g_running ? static_cast<Impl*>(g_running)->StatsJson() : std::string("{}");
}

std::string WebRunner::RunningFind(const char* path) {
    return g_running ? static_cast<Impl*>(g_running)->FindOnScreen(path) : std::string();
}

} // namespace Engine

extern "C" {

// The static string keeps the returned characters alive after the return. The next call overwrites
// them, so the page has to copy the text first; the two functions below work the same way.
EMSCRIPTEN_KEEPALIVE const char* fogshot_stats() {
    static std::string text;
    text = Engine::WebRunner::RunningStats();
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* fogshot_find(const char* path) {
    static std::string text;
    text = Engine::WebRunner::RunningFind(path);
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* fogshot_setting(const char* key) {
    static std::string text;
    const Engine::SettingsStore* store = Engine::Current<Engine::SettingsStore>::TryGet();
    // A null key, or no current store, gives an empty string rather than a null pointer.
    text = store && key ? store->GetString(key, "") : std::string();
    return text.c_str();
}

} // extern "C"
