/*
 * Draws the 2D layer into an ImGui draw list: text tied to world positions first, then each
 * canvas, so canvases cover world text. The main camera turns world positions into screen points
 * for PaintWorldText. A canvas is laid out if needed and hands over its graphics, which go to
 * PaintImage or PaintText with their button's tint mixed in. Positions have y pointing up and are
 * flipped for ImGui with the height that Paint stores, so Paint is the way in to the other
 * painting methods.
 */
#include "platform/gl/HudPainter.h"

#include "platform/gl/GlImGui.h"
#include "platform/gl/GlRenderTargets.h"
#include "platform/gl/GlTextures.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/text/FloatingTextDisplay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace Engine {

namespace {

// The screen height at which world text has its nominal size: on 1920 pixels a font size of 20
// becomes 40.
constexpr float kReferenceHeight = 960.0f;

ImU32 ToImColor(Color c) {
    auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return IM_COL32(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}

ImTextureID ToImTexture(GLuint texture) {
    return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture));
}

// The button whose tint `graphic` carries: one on its own object or its parent's, aimed at it.
const Button* TintingButton(const Graphic& graphic) {
    const GameObject* object = &graphic.GetGameObject();
    // Looks at the graphic's own object and its parent, no further. The button must aim at exactly
    // this graphic, so a label next to the tinted image keeps its own colour.
    for (int depth = 0; object && depth < 2; ++depth) {
        const Button* button = object->GetComponent<Button>();
        if (button && button->IsActiveAndEnabled() && button->TargetGraphic() == &graphic) return button;
        const Transform* parent = object->GetTransform().Parent();
        object = parent ? &parent->GetGameObject() : nullptr;
    }
    return nullptr;
}

// One line of a label: [begin, end) and its width in pixels.
struct Line {
    const char* begin;
    const char* end;
    float width;
};

void BreakLines(ImFont& font, float size, float wrapWidth, std::string_view text, std::vector<Line>& out) {
    out.clear();
    float scale = size / font.FontSize;
    const char* s = text.data();
    const char* end = s + text.size();
    for (;;) {
        const char* paragraphEnd = std::find(s, end, '\n');
        // An empty paragraph still takes a line: two newlines in a row leave a blank line between,
        // and a text ending in a newline gets an empty last line.
        if (s == paragraphEnd) out.push_back({s, s, 0.0f});
        while (s < paragraphEnd) {
            const char* lineEnd = wrapWidth > 0.0f
                                      ? font.CalcWordWrapPositionA(scale, s, paragraphEnd, wrapWidth)
                                      : paragraphEnd;
            if (lineEnd <= s) {
                // Not even one character fits: take one anyway (a whole UTF-8 sequence).
                auto lead = static_cast<unsigned char>(*s);
                // The lead byte tells the length: 0xE2 shifted right by 4 is 14, so three bytes. A
                // stray byte counts as one, so the loop still moves on.
                int length = lead < 0x80         ? 1
                             : (lead >> 5) == 6  ? 2
                             : (lead >> 4) == 14 ? 3
                             : (lead >> 3) == 30 ? 4
                                                 : 1;
                lineEnd = std::min(s + length, paragraphEnd);
            }
            // Blanks at the end of a line are left out of its width, which would otherwise shift
            // centred and right-aligned lines.
            const char* visibleEnd = lineEnd;
            while (visibleEnd > s && (visibleEnd[-1] == ' ' || visibleEnd[-1] == '\t')) --visibleEnd;
            float width = font.CalcTextSizeA(size, FLT_MAX, 0.0f, s, visibleEnd).x;
            out.push_back({s, visibleEnd, width});
            // Blanks after a break are dropped so that a wrapped line does not start indented;
            // those that open a paragraph stay.
            s = lineEnd;
            while (s < paragraphEnd && (*s == ' ' || *s == '\t')) ++s;
        }
        if (paragraphEnd == end) break;
        s = paragraphEnd + 1;
    }
}

} // namespace

HudPainter::HudPainter(GlImGui& imgui, GlTextures& textures, GlRenderTargets& targets)
    : _imgui(imgui), _textures(textures), _targets(targets) {}

HudPainter::~HudPainter() = default;

void HudPainter::Paint(int width, int height) {
    _width = width;
    _height = height;
    PaintTextLabels();
    PaintFloatingTexts();
    EventSystem* events = EventSystem::TryCurrent();
    if (!events) return;
    for (Canvas* canvas : events->Canvases()) PaintCanvas(*canvas);
}

void HudPainter::PaintFloatingTexts() {
    FloatingTextDisplay* display = FloatingTextDisplay::TryCurrent();
    RenderWorld* world = RenderWorld::TryCurrent();
    Camera* camera = world ? world->MainCamera() : nullptr;
    if (!display || !camera || display->Texts().empty()) return;
    display->Project(*camera, _texts);
    for (const ScreenText& t : _texts) PaintWorldText(t.text, t.position, t.fontSize, t.color, t.bold);
}

void HudPainter::PaintTextLabels() {
    RenderWorld* world = RenderWorld::TryCurrent();
    Camera* camera = world ? world->MainCamera() : nullptr;
    if (!camera || world->TextLabels().empty()) return;
    for (const TextLabel* label : world->TextLabels()) {
        if (label->Text().empty() || label->GetColor().a <= 0.0f) continue;
        Vector3 at = camera->WorldToScreenPoint(label->GetTransform().Position());
        // A depth of zero or less means the point is not in front of the camera, so its projection
        // has no sensible place on screen.
        if (at.z <= 0.0f) continue;
        PaintWorldText(label->Text(), at, label->FontSize(), label->GetColor(), label->Bold());
    }
}

void HudPainter::PaintWorldText(std::string_view text, Vector3 position, float fontSize, Color color,
                                bool bold) {
    ImDrawList* list = _imgui.Background();
    float scale = static_cast<float>(_height) / kReferenceHeight;
    float size = std::max(fontSize * scale, 1.0f);
    ImFont* font = _imgui.Font(size, bold);
    const char* begin = text.data();
    const char* end = begin + text.size();
    ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, begin, end);
    // Kept inside the screen's width: a kill at the edge still reads in full.
    const float margin = std::round(size * 0.25f);
    // On a 540 wide screen with text 100 wide and a margin of 5, a centre at x = 10 would start
    // the text at -40 and is moved to 5; one at 530 is moved from 480 to 435. The inner max keeps
    // the upper limit from dropping below the lower, which std::clamp does not allow; text too
    // wide for the screen then starts at the margin.
    const float left = std::clamp(position.x - extent.x * 0.5f, margin,
                                  std::max(margin, static_cast<float>(_width) - extent.x - margin));
    ImVec2 at(std::round(left), std::round(static_cast<float>(_height) - position.y - extent.y * 0.5f));
    // A dark rim keeps white text readable over fog and sky alike.
    float rim = std::max(1.0f, std::round(size / 18.0f));
    ImU32 shadow = ToImColor(Color(0.0f, 0.0f, 0.0f, color.a * 0.65f));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy)
                list->AddText(font, size, ImVec2(at.x + dx * rim, at.y + dy * rim), shadow, begin, end);
    // Drawn after the eight shifted copies so that it lies on top of its rim.
    list->AddText(font, size, at, ToImColor(color), begin, end);
}

void HudPainter::PaintCanvas(Canvas& canvas) {
    if (canvas.NeedsLayout()) canvas.UpdateLayout();
    canvas.CollectGraphics(_graphics);
    float scale = canvas.ScaleFactor();
    for (const Graphic* graphic : _graphics) {
        Color color = graphic->GetColor();
        if (const Button* button = TintingButton(*graphic)) color = color * button->CurrentTint();
        // Checked after tinting, as the button's tint can also bring alpha down to zero.
        if (color.a <= 0.0f) continue;
        if (const auto* image = dynamic_cast<const Image*>(graphic)) {
            PaintImage(*image, color);
        } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
            PaintText(*text, scale, color);
        }
    }
}

void HudPainter::PaintImage(const Image& image, const Color& color) {
    Rect r = image.GetRectTransform().ScreenRect();
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    GLuint texture = image.Texture() ? _targets.ColorTexture(image.Texture()) : _textures.Get(image.Sprite());
    ImDrawList* list = _imgui.Background();
    ImU32 tint = ToImColor(color);
    float h = static_cast<float>(_height);
    // Our textures keep GL's rows, bottom first: v runs up the screen like y does.
    auto toScreen = [&](float x, float y) { return ImVec2(x, h - y); };
    auto uvOf = [&](float x, float y) { return ImVec2((x - r.x) / r.width, (y - r.y) / r.height); };

    if (image.Type() == ImageType::Filled && image.Method() == FillMethod::Radial360) {
        float amount = image.FillAmount();
        if (amount <= 0.0f) return;
        float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f;
        float hw = r.width * 0.5f, hh = r.height * 0.5f;
        // Origins 0..3 are bottom, left, top, right; y is up, so clockwise turns the angle down.
        const float origins[] = {-kPi * 0.5f, kPi, kPi * 0.5f, 0.0f};
        float start = origins[std::clamp(image.FillOrigin(), 0, 3)];
        // The sign carries the direction. Angles collected below are measured along the sweep from
        // the start, so they are positive whichever way it turns.
        float sweep = amount * 2.0f * kPi * (image.FillClockwise() ? -1.0f : 1.0f);
        // The rectangle's edges are straight between its corners, so the sector is exact with the
        // start, the end and the corners it passes.
        float angles[8];
        // At most six slots are filled: the start, four corners and the end.
        int count = 0;
        angles[count++] = 0.0f;
        const float corners[] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw),
                                 std::atan2(-hh, hw)};
        float steps[4];
        int stepCount = 0;
        for (float corner : corners) {
            float along = (corner - start) * (sweep < 0.0f ? -1.0f : 1.0f);
            // Brings the distance from the start into one full turn, even when it was negative.
            // Clockwise from the top of a square, the upper right corner is pi/4 along, the lower
            // right 3pi/4 and the upper left 7pi/4; a half fill sweeps pi and keeps the first two.
            along = std::fmod(std::fmod(along, 2.0f * kPi) + 2.0f * kPi, 2.0f * kPi);
            if (along > 0.0f && along < std::fabs(sweep)) steps[stepCount++] = along;
        }
        for (int i = 0; i < stepCount; ++i) {
            // At most four corners: an insertion keeps them in sweep order.
            int j = count++;
            while (j > 1 && angles[j - 1] > steps[i]) {
                angles[j] = angles[j - 1];
                --j;
            }
            angles[j] = steps[i];
        }
        angles[count++] = std::fabs(sweep);
        list->PushTextureID(ToImTexture(texture));
        int triangles = count - 1;
        // The sector is a fan around the centre: in that half fill, four rim points make three
        // triangles, so 9 indices and 5 vertices. The writes below must match these counts.
        list->PrimReserve(triangles * 3, count + 1);
        // Read before the vertices are written, because each PrimWriteVtx moves the current index
        // on.
        auto base = static_cast<ImDrawIdx>(list->_VtxCurrentIdx);
        list->PrimWriteVtx(toScreen(cx, cy), uvOf(cx, cy), tint);
        for (int i = 0; i < count; ++i) {
            float a = start + angles[i] * (sweep < 0.0f ? -1.0f : 1.0f);
            float dx = std::cos(a), dy = std::sin(a);
            // The shorter of the distances to the vertical and horizontal sides puts the point on
            // the rectangle's edge. The thresholds avoid dividing by almost zero when the ray runs
            // along an axis.
            float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : FLT_MAX,
                               std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : FLT_MAX);
            float x = cx + dx * t, y = cy + dy * t;
            list->PrimWriteVtx(toScreen(x, y), uvOf(x, y), tint);
        }
        for (int i = 0; i < triangles; ++i) {
            list->PrimWriteIdx(base);
            list->PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + i));
            list->PrimWriteIdx(static_cast<ImDrawIdx>(base + 2 + i));
        }
        list->PopTextureID();
        return;
    }

    Rect v = image.VisibleScreenRect();
    if (v.width <= 0.0f || v.height <= 0.0f) return;
    // Texture coordinates refer to the full rectangle, so a partly visible image is cropped, not
    // squeezed: the left 50 of 100 pixels read u from 0 to 0.5. The top edge has the larger v.
    ImVec2 uvTopLeft = uvOf(v.x, v.y + v.height), uvBottomRight = uvOf(v.x + v.width, v.y);
    list->AddImage(ToImTexture(texture), toScreen(v.x, v.y + v.height), toScreen(v.x + v.width, v.y),
                   uvTopLeft, uvBottomRight, tint);
}

void HudPainter::PaintText(const Text& text, float scale, const Color& color) {
    const std::string& content = text.GetText();
    if (content.empty()) return;
    Rect r = text.GetRectTransform().ScreenRect();
    float size = std::max(static_cast<float>(text.FontSize()) * scale, 1.0f);
    ImFont* font = _imgui.Font(size, text.Bold());
    // Kept between calls to reuse its memory. BreakLines empties it first, and the lines point
    // into content, so they are good for this call only.
    thread_local std::vector<Line> lines;
    BreakLines(*font, size, r.width, content, lines);

    int anchor = static_cast<int>(text.Alignment());
    // Anchors count along rows of three: 5 gives column 2 and row 1, right-aligned in the middle
    // row.
    int column = anchor % 3, row = anchor / 3; // row 0 is the upper row
    float lineHeight = size;
    float blockHeight = lineHeight * static_cast<float>(lines.size());
    float top = static_cast<float>(_height) - (r.y + r.height); // ImGui's y of the rectangle's top
    // A block taller than its rectangle is not shortened: it runs past the bottom, both ends or
    // the top, depending on the row.
    float y = row == 0   ? top
              : row == 1 ? top + (r.height - blockHeight) * 0.5f
                         : top + r.height - blockHeight;
    ImDrawList* list = _imgui.Background();
    ImU32 tint = ToImColor(color);
    for (const Line& line : lines) {
        float x = column == 0   ? r.x
                  : column == 1 ? r.x + (r.width - line.width) * 0.5f
                                : r.x + r.width - line.width;
        // An empty line draws nothing but still moves y down.
        if (line.end > line.begin)
            list->AddText(font, size, ImVec2(std::round(x), std::round(y)), tint, line.begin, line.end);
        y += lineHeight;
    }
}

} // namespace Engine
