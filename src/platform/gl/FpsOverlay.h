#pragma once
// The --show-fps corner: frames per second, the frame time's median and 99th percentile, how long
// the engine and the renderer were busy in a frame (the rest is the frame limiter waiting), and the
// draw calls and triangles of the last frame.
#include <string>

namespace Engine {

class FrameTimes;
class GlImGui;
struct RenderStats;

class FpsOverlay {
public:
    // The overlay's lines, '\n'-separated. `frames` are frame-to-frame times, `busy` the working
    // part of each.
    static std::string Text(const FrameTimes& frames, const FrameTimes& busy, const RenderStats& last);
    // Top-left corner, over everything; `scale` grows it on big drawables.
    static void Draw(GlImGui& imgui, const std::string& text, float scale);
};

} // namespace Engine
