#pragma once
// The size of the window's drawable area in pixels, set by the runner (and on every resize).
// Cameras without a target texture and the UI canvases measure themselves against it.
#include "platform/base/Current.h"

namespace Engine {

class Screen {
public:
    Screen(int width = 540, int height = 960, float dpi = 160.0f);

    static Screen& Current() { return Engine::Current<Screen>::Get(); }
    static Screen* TryCurrent() { return Engine::Current<Screen>::TryGet(); }
    using Scope = Engine::Current<Screen>::Scope;

    int Width() const { return _width; }
    int Height() const { return _height; }
    float Dpi() const { return _dpi; }
    void SetSize(int width, int height);
    void SetDpi(float dpi) { _dpi = dpi; }

private:
    int _width;
    int _height;
    float _dpi;
};

} // namespace Engine
