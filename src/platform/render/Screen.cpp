/*
 * Stores the drawable size; the constructor goes through SetSize(), so both routes check for
 * positive sides.
 */
#include "platform/render/Screen.h"

namespace Engine {

Screen::Screen(int width, int height, float dpi) : _dpi(dpi) {
    SetSize(width, height);
}

void Screen::SetSize(int width, int height) {
    Ensure(width > 0 && height > 0, "Screen::SetSize(): the size must be positive");
    _width = width;
    _height = height;
}

} // namespace Engine
