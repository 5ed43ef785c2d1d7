/*
 * Runs an ImGui context of its own and draws its output with GL. Init builds the program, bakes
 * the font sizes into one atlas texture and sets up the vertex array. A frame is then BeginFrame,
 * drawing into the Background or Foreground list, and EndFrame, which passes the finished draw
 * data to Draw. ImGui's current context is global: BeginFrame and EndFrame select this one, and
 * the list getters rely on it still being selected.
 */
#include "platform/gl/GlImGui.h"

#include "platform/gl/RenderStats.h"
#include "platform/gl/ShaderSources.h"
#include "platform/log/Log.h"

#include <imgui.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace Engine {

namespace {

// Must stay ascending, because Font() takes the first size that is large enough.
constexpr float kFontSizes[] = {12, 16, 22, 30, 42, 60, 84, 116};
// Basic Latin, Latin-1 and a few typographic marks (dashes, quotes, ellipsis, the euro sign).
const ImWchar kGlyphs[] = {0x0020, 0x00FF, 0x2013, 0x2026, 0x20AC, 0x20AC, 0};

} // namespace

GlImGui::~GlImGui() {
    if (_vertexArray) glDeleteVertexArrays(1, &_vertexArray);
    GLuint buffers[] = {_vertices, _indices};
    glDeleteBuffers(2, buffers);
    if (_fontTexture) glDeleteTextures(1, &_fontTexture);
    // The null check matters: DestroyContext(nullptr) destroys whichever context is current, which
    // may belong to someone else if Init failed early.
    if (_context) ImGui::DestroyContext(_context);
}

bool GlImGui::Init(bool gles, const std::string& fontFolder, std::string& error) {
    using namespace ShaderSources;
    if (!_program.Build("hud", gles, "", kHudVertex, kHudFragment)) {
        error = _program.Error();
        return false;
    }
    _projection = _program.Uniform("uProjection");
    _program.Use();
    // The sampler value is stored in the program, so drawing only has to bind a texture to unit 0.
    glUniform1i(_program.Uniform("uTexture"), 0);

    IMGUI_CHECKVERSION();
    // A context that was current before is put back at the end of Init; if there was none, the new
    // one stays current.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    _context = ImGui::CreateContext();
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    // Null names stop ImGui from writing its settings and log files into the working directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;

    std::filesystem::path folder(fontFolder);
    std::string regular = (folder / "DejaVuSans.ttf").string();
    std::string bold = (folder / "DejaVuSans-Bold.ttf").string();
    // Both files are required: if either is missing, both faces use the built-in font.
    bool haveFonts = std::filesystem::exists(regular) && std::filesystem::exists(bold);
    if (!haveFonts) Logger::Warning("HUD fonts not found in " + fontFolder + "; using ImGui's built-in font");
    for (float size : kFontSizes) {
        _sizes.push_back(size);
        if (!haveFonts) {
            ImFontConfig config;
            config.SizePixels = size;
            ImFont* font = io.Fonts->AddFontDefault(&config);
            _regular.push_back(font);
            // The built-in font serves as its own bold. Pushing it to both lists keeps them
            // parallel to _sizes, whose index Font() uses for either.
            _bold.push_back(font);
            continue;
        }
        ImFontConfig config;
        // Sub-pixel oversampling only pays off for small print; big glyphs would just eat atlas.
        config.OversampleH = size <= 22 ? 2 : 1;
        config.OversampleV = 1;
        // ImGui keeps the pointer to the glyph ranges until the atlas is built, so kGlyphs has to
        // outlive this call.
        _regular.push_back(io.Fonts->AddFontFromFileTTF(regular.c_str(), size, &config, kGlyphs));
        _bold.push_back(io.Fonts->AddFontFromFileTTF(bold.c_str(), size, &config, kGlyphs));
    }
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // White texels with the glyphs' coverage as alpha, which is what ImGui draws with. Four bytes a
    // texel rather than one byte and a swizzle: WebGL 2 has no texture swizzles.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    glGenTextures(1, &_fontTexture);
    glBindTexture(GL_TEXTURE_2D, _fontTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The GL texture name travels through ImGui as its texture id and comes back from each draw
    // command. GL has its own copy of the pixels by now, so the atlas can drop its copy.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(_fontTexture)));
    io.Fonts->ClearTexData();

    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertices);
    glGenBuffers(1, &_indices);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
    constexpr auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    glEnableVertexAttribArray(kRibbonPosition);
    glVertexAttribPointer(kRibbonPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(kRibbonUv);
    glVertexAttribPointer(kRibbonUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(kRibbonColor);
    // ImGui packs a colour into four bytes; normalizing turns 255 into 1.0 for the shader.
    glVertexAttribPointer(kRibbonColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);
    if (previous) ImGui::SetCurrentContext(previous);
    return true;
}

void GlImGui::BeginFrame(int width, int height, float deltaSeconds) {
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    // A drawable without area, such as a minimized window, becomes 1 x 1 here.
    io.DisplaySize =
        ImVec2(static_cast<float>(width > 0 ? width : 1), static_cast<float>(height > 0 ? height : 1));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    // ImGui expects a positive time step, so a zero or negative one counts as 1/60 s.
    io.DeltaTime = deltaSeconds > 0.0f ? deltaSeconds : 1.0f / 60.0f;
    ImGui::NewFrame();
}

ImDrawList* GlImGui::Background() const {
    return ImGui::GetBackgroundDrawList();
}
ImDrawList* GlImGui::Foreground() const {
    return ImGui::GetForegroundDrawList();
}

// Picks the smallest baked size not below the request, so glyphs are shrunk rather than enlarged:
// 15 gives the 16 px font, while 130 falls back to the largest, 116. Init must have filled the
// lists, as back() needs an element.
ImFont* GlImGui::Font(float pixelSize, bool bold) const {
    const auto& faces = bold ? _bold : _regular;
    for (std::size_t i = 0; i < _sizes.size(); ++i)
        if (_sizes[i] >= pixelSize) return faces[i];
    return faces.back();
}

void GlImGui::EndFrame(RenderStats& stats) {
    ImGui::SetCurrentContext(_context);
    ImGui::Render();
    Draw(*ImGui::GetDrawData(), stats);
}

void GlImGui::Draw(const ImDrawData& data, RenderStats& stats) {
    int width = static_cast<int>(data.DisplaySize.x), height = static_cast<int>(data.DisplaySize.y);
    if (data.CmdListsCount == 0 || width <= 0 || height <= 0) return;
    glViewport(0, 0, width, height);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    // The HUD lies over the scene in list order, so scene depth must not reject it.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    _program.Use();
    float l = data.DisplayPos.x, r = l + data.DisplaySize.x, t = data.DisplayPos.y,
          b = t + data.DisplaySize.y;
    // Column-major orthographic matrix from top-left pixels to clip space, with y flipped. At 800
    // x 600, x 0 and 800 map to -1 and 1, y 0 and 600 to 1 and -1.
    const float projection[16] = {
        2.0f / (r - l),    0, 0, 0, 0, 2.0f / (t - b), 0, 0, 0, 0, -1, 0, (r + l) / (l - r),
        (t + b) / (b - t), 0, 1};
    glUniformMatrix4fv(_projection, 1, GL_FALSE, projection);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList* list = data.CmdLists[n];
        // Each list replaces the contents of both buffers, so its commands must be issued before
        // the next list is uploaded.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size) * sizeof(ImDrawVert),
                     list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list->IdxBuffer.Size) * sizeof(ImDrawIdx), list->IdxBuffer.Data,
                     GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            // Commands carrying a user callback are skipped, and the callback is not called.
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;
            ImVec4 clip(cmd.ClipRect.x - l, cmd.ClipRect.y - t, cmd.ClipRect.z - l, cmd.ClipRect.w - t);
            // An inverted rectangle would give glScissor a negative size, which is a GL error. For
            // a valid one at height 600, y from 100 to 150 becomes a scissor at y 450, 50 high.
            if (clip.z <= clip.x || clip.w <= clip.y) continue;
            // ImGui clips from the top-left, GL scissors from the bottom-left.
            glScissor(static_cast<GLint>(clip.x), static_cast<GLint>(height - clip.w),
                      static_cast<GLsizei>(clip.z - clip.x), static_cast<GLsizei>(clip.w - clip.y));
            glBindTexture(GL_TEXTURE_2D,
                          static_cast<GLuint>(reinterpret_cast<std::intptr_t>(cmd.GetTexID())));
            // The index type follows how ImDrawIdx was configured, and the offset is turned from
            // indices into bytes.
            glDrawElements(
                GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                reinterpret_cast<const void*>(static_cast<std::size_t>(cmd.IdxOffset) * sizeof(ImDrawIdx)));
            stats.Add(cmd.ElemCount / 3);
        }
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

} // namespace Engine
