#pragma once
// Paints the screen-space UI and the floating combat texts into the HUD's ImGui draw list, over
// the 3D scene: first the text labels standing in the world, then the floating texts (both
// projected through the main camera, outlined so they read over any background), then every enabled canvas of
// the current event system in sorting order, each widget in its drawing order.
//
// Images show their sprite, or a camera's render texture, tinted; filled images show their fill
// (horizontal, vertical or radial, cut exactly at the rectangle's edges); text labels wrap to
// their rectangle and sit where their alignment says, sized in canvas units; a button's target
// graphic carries the button's tint, so a pressed or disabled button looks it. Turned widgets are
// drawn upright over their bounding box.
//
// Floating text sizes are pixels of the default 540 x 960 window, scaled with the screen's height;
// a text near a side of the screen is moved in so that it shows in full.
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

#include <string_view>
#include <vector>

namespace Engine {

class Canvas;
class GlImGui;
class GlRenderTargets;
class GlTextures;
class Graphic;
class Image;
class Text;
struct ScreenText;

class HudPainter {
public:
    HudPainter(GlImGui& imgui, GlTextures& textures, GlRenderTargets& targets);
    ~HudPainter();
    HudPainter(const HudPainter&) = delete;
    HudPainter& operator=(const HudPainter&) = delete;

    // `width` x `height` are the drawable's pixels.
    void Paint(int width, int height);

private:
    void PaintTextLabels();
    void PaintFloatingTexts();
    void PaintWorldText(std::string_view text, Vector3 position, float fontSize, Color color, bool bold);
    void PaintCanvas(Canvas& canvas);
    void PaintImage(const Image& image, const Color& color);
    void PaintText(const Text& text, float scale, const Color& color);

    GlImGui& _imgui;
    GlTextures& _textures;
    GlRenderTargets& _targets;
    int _width = 0;
    int _height = 0;
    std::vector<Graphic*> _graphics;
    std::vector<ScreenText> _texts;
};

} // namespace Engine
