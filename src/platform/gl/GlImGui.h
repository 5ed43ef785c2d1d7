#pragma once
// Dear ImGui as a 2D drawing kit for the HUD, the floating texts and the fps overlay: its draw
// lists (shapes, images, text) and its font atlas, drawn by our own GLES 3.0 / GL 3.3 program.
// ImGui's windows and input are not used: the widgets are the engine's, hit-tested by the engine.
//
// Fonts: the regular and bold DejaVu Sans faces are baked at a ladder of pixel sizes; text asks for
// any size and gets the nearest baked face at or above it, scaled down, so it stays sharp from the
// fps overlay's small print up to a stage title.
//
// Coordinates are ImGui's: pixels from the top-left corner of the drawable.
#include "platform/gl/GlProgram.h"

#include <string>
#include <vector>

struct ImDrawData;
struct ImDrawList;
struct ImFont;
struct ImGuiContext;

namespace Engine {

struct RenderStats;

class GlImGui {
public:
    GlImGui() = default;
    GlImGui(const GlImGui&) = delete;
    GlImGui& operator=(const GlImGui&) = delete;
    ~GlImGui();

    // `fontFolder` holds DejaVuSans.ttf and DejaVuSans-Bold.ttf; without them ImGui's built-in font
    // stands in (with a warning).
    bool Init(bool gles, const std::string& fontFolder, std::string& error);

    // Starts the 2D frame over a drawable of `width` x `height` pixels.
    void BeginFrame(int width, int height, float deltaSeconds);
    // Under everything else drawn this frame (the HUD), and over it (the fps overlay).
    ImDrawList* Background() const;
    ImDrawList* Foreground() const;
    // The face to draw text of `pixelSize` with.
    ImFont* Font(float pixelSize, bool bold = false) const;
    // Draws the frame's lists into the bound framebuffer.
    void EndFrame(RenderStats& stats);

private:
    void Draw(const ImDrawData& data, RenderStats& stats);

    ImGuiContext* _context = nullptr;
    GlProgram _program;
    GLint _projection = -1;
    GLuint _fontTexture = 0;
    GLuint _vertexArray = 0;
    GLuint _vertices = 0;
    GLuint _indices = 0;
    std::vector<float> _sizes;
    std::vector<ImFont*> _regular;
    std::vector<ImFont*> _bold;
};

} // namespace Engine
