#pragma once
// The SDL window and its GL context. It asks for OpenGL ES 3.0 first (what a phone has) and falls
// back to desktop OpenGL 3.3 core; FOGSHOT_GL=desktop or FOGSHOT_GL=es forces one. High-DPI aware:
// the drawable can be larger than the window, and the renderer works in drawable pixels. With
// SDL_VIDEODRIVER=offscreen it needs no display at all. A window given a position opens there when
// that puts it on a display (one unplugged since leaves it off every screen), else centred.
#include <SDL.h>

#include <optional>
#include <string>

namespace Engine {

class GlWindow {
public:
    struct Settings {
        int width = 540;
        int height = 960;
        std::string title = "Fogshot";
        bool hidden = false;
        bool vsync = false;
        std::optional<int> x; // top-left corner on the desktop; none: centred
        std::optional<int> y;
    };

    GlWindow() = default;
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;
    ~GlWindow();

    // False with `error` saying what failed (no video driver, no context).
    bool Open(const Settings& settings, std::string& error);
    bool IsOpen() const { return _context != nullptr; }
    bool Gles() const { return _gles; }
    // "OpenGL ES 3.0 Mesa 22.3.6 on llvmpipe (LLVM 15.0.6, 256 bits)".
    const std::string& Description() const { return _description; }

    void WindowSize(int& width, int& height) const;
    void WindowPosition(int& x, int& y) const;
    // The icon the desktop shows for the window: RGBA rows, top row first.
    void SetIcon(const unsigned char* rgba, int width, int height);
    void DrawableSize(int& width, int& height) const;
    float Dpi() const;
    void Swap();
    SDL_Window* Handle() const { return _window; }

private:
    bool TryContext(const Settings& settings, bool gles, std::string& error);
    // SDL's position for one side: the asked one when the window would be on a display there.
    static void Place(const Settings& settings, int& x, int& y);
    void Close();

    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    bool _gles = false;
    bool _videoStarted = false;
    std::string _description;
};

} // namespace Engine
