/*
 * Formats the frame statistics as four lines of text and paints them on a dark translucent box in
 * ImGui's foreground list. Neither function keeps state, and Text touches neither ImGui nor GL;
 * Draw has to run between the GlImGui's BeginFrame and EndFrame.
 */
#include "platform/gl/FpsOverlay.h"

#include "platform/gl/FrameTimes.h"
#include "platform/gl/GlImGui.h"
#include "platform/gl/RenderStats.h"

#include <imgui.h>

#include <cstdio>

namespace Engine {

std::string FpsOverlay::Text(const FrameTimes& frames, const FrameTimes& busy, const RenderStats& last) {
    char text[256];
    std::snprintf(text, sizeof(text),
                  "%.1f fps\n"
                  "frame %.2f ms median, %.2f ms p99\n"
                  "busy %.2f ms median\n"
                  "%d draw calls, %lld triangles",
                  frames.FramesPerSecond(), frames.MedianSeconds() * 1000.0,
                  frames.Percentile99Seconds() * 1000.0, busy.MedianSeconds() * 1000.0, last.drawCalls,
                  static_cast<long long>(last.triangles));
    return text;
}

void FpsOverlay::Draw(GlImGui& imgui, const std::string& text, float scale) {
    // The text is measured and drawn at this same size, so the box fits it: scale 2 gives 30 px
    // text with 12 px margins.
    float size = 15.0f * scale, margin = 6.0f * scale;
    ImFont* font = imgui.Font(size);
    ImVec2 extent = font->CalcTextSizeA(size, 1.0e6f, 0.0f, text.c_str());
    ImDrawList* list = imgui.Foreground();
    list->AddRectFilled(ImVec2(0, 0), ImVec2(extent.x + 2 * margin, extent.y + 2 * margin),
                        IM_COL32(0, 0, 0, 150), 4.0f * scale);
    list->AddText(font, size, ImVec2(margin, margin), IM_COL32(255, 255, 255, 255), text.c_str());
}

} // namespace Engine
