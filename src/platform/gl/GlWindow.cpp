/*
 * Opens an SDL window with a GL context whose version has been checked, and cleans up when that
 * fails. Open starts SDL video and runs TryContext for OpenGL ES, then for desktop GL; each try
 * makes its own window, positioned by Place, and removes it on failure. Window, context and video
 * flag stay in the members until Close, which Open also calls first, so opening again replaces the
 * old window. The size, icon and swap calls need an open window.
 */
#include "platform/gl/GlWindow.h"

#include "platform/gl/GlApi.h"

#include <cstdlib>
#include <cstring>
#include <string>

#ifdef __linux__
#include <sched.h>
#endif

namespace Engine {
namespace {

// Mesa's software renderer starts a raster thread per processor of the machine, even when the
// process may only run on a few of them: on 2 of 15 cores that many threads take turns and the frame
// rate drops by a third. Unless told otherwise, it gets one thread per processor we may use.
void FitSoftwareRendererThreads() {
#ifdef __linux__
    if (std::getenv("LP_NUM_THREADS")) return;
    cpu_set_t usable;
    if (sched_getaffinity(0, sizeof usable, &usable) != 0) return;
    int count = CPU_COUNT(&usable);
    if (count <= 0) return;
    // Has to happen before the context is created, since the driver reads the variable when it
    // starts. With 2 usable processors it becomes "2".
    setenv("LP_NUM_THREADS", std::to_string(count).c_str(), 0);
#endif
}

} // namespace

GlWindow::~GlWindow() {
    Close();
}

void GlWindow::Close() {
    // The context goes before its window, and the video subsystem last. Clearing the members lets
    // a second call do nothing.
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    _context = nullptr;
    _window = nullptr;
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    _videoStarted = false;
}

bool GlWindow::TryContext(const Settings& s, bool gles, std::string& error) {
    // Attributes are global to SDL and must be set before the window is created; the reset drops
    // what an earlier try left.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.hidden) flags |= SDL_WINDOW_HIDDEN;
    int x = 0, y = 0;
    Place(s, x, y);
    _window = SDL_CreateWindow(s.title.c_str(), x, y, s.width, s.height, flags);
    if (!_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        error = std::string(gles ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 core context: ") +
                SDL_GetError();
        SDL_DestroyWindow(_window);
        _window = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(_window, _context);
    // libepoxy reports the version it sees; a context below what was asked for is no use.
    int version = epoxy_gl_version();
    // epoxy gives ten times the major version plus the minor, so 3.0 is 30 and 3.3 is 33. The last
    // test is true when the context is of the other kind, such as desktop GL when ES was asked
    // for.
    if (version < 30 || (!gles && version < 33) || epoxy_is_desktop_gl() == gles) {
        error =
            "the context is OpenGL " + std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION)));
        SDL_GL_DeleteContext(_context);
        SDL_DestroyWindow(_window);
        _context = nullptr;
        _window = nullptr;
        return false;
    }
    _gles = gles;
    return true;
}

void GlWindow::Place(const Settings& s, int& x, int& y) {
    x = y = SDL_WINDOWPOS_CENTERED;
    if (!s.x || !s.y) return;
    // Enough of the window's top, where its title bar is, must be on a display to grab it there.
    constexpr int kGrip = 48;
    const SDL_Rect top{*s.x, *s.y, s.width, kGrip};
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds, overlap;
        if (SDL_GetDisplayBounds(display, &bounds) != 0 || !SDL_IntersectRect(&top, &bounds, &overlap))
            continue;
        // With a single display starting at 0, a 540 wide window at x = -492 still shows 48 pixels
        // and keeps its place; at x = -493 it shows 47 and is centred. Vertically half the grip,
        // 24 pixels, is enough.
        if (overlap.w >= kGrip && overlap.h >= kGrip / 2) {
            x = *s.x;
            y = *s.y;
            return;
        }
    }
}

bool GlWindow::Open(const Settings& settings, std::string& error) {
    Close();
    FitSoftwareRendererThreads();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    _videoStarted = true;
    const char* forced = std::getenv("FOGSHOT_GL");
    bool onlyDesktop = forced && std::strcmp(forced, "desktop") == 0;
    bool onlyEs = forced && std::strcmp(forced, "es") == 0;
    std::string esError, desktopError;
    // Desktop GL is tried only if ES fails. Forcing one kind skips the other, whose error text
    // then stays empty; any other value of the variable forces nothing.
    bool ok = (!onlyDesktop && TryContext(settings, true, esError)) ||
              (!onlyEs && TryContext(settings, false, desktopError));
    if (!ok) {
        error = esError.empty()        ? desktopError
                : desktopError.empty() ? esError
                                       : esError + "; " + desktopError;
        Close();
        return false;
    }
    // Acts on the current context, so it comes after TryContext.
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    _description = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (_gles) {
        if (_description.rfind("OpenGL ES", 0) != 0) _description = "OpenGL ES " + _description;
    } else {
        _description = "OpenGL " + _description;
    }
    _description += std::string(" on ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return true;
}

void GlWindow::WindowSize(int& width, int& height) const {
    SDL_GetWindowSize(_window, &width, &height);
}

void GlWindow::WindowPosition(int& x, int& y) const {
    SDL_GetWindowPosition(_window, &x, &y);
}

void GlWindow::SetIcon(const unsigned char* rgba, int width, int height) {
    // The surface borrows the caller's pixels, in rows of width * 4 bytes, and freeing it leaves
    // them alone.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(rgba), width, height,
                                                           32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(_window, icon);
    SDL_FreeSurface(icon);
}

void GlWindow::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(_window, &width, &height);
}

float GlWindow::Dpi() const {
    float dpi = 0.0f;
    int display = SDL_GetWindowDisplayIndex(_window);
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || dpi <= 0.0f) return 160.0f;
    int w = 0, h = 0, dw = 0, dh = 0;
    WindowSize(w, h);
    DrawableSize(dw, dh);
    // Scaled from window units to drawable pixels: 96 dpi with a 540 wide window and a 1080 wide
    // drawable gives 192.
    return w > 0 ? dpi * static_cast<float>(dw) / static_cast<float>(w) : dpi;
}

void GlWindow::Swap() {
    SDL_GL_SwapWindow(_window);
}

} // namespace Engine
