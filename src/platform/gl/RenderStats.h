#pragma once
// What the GPU was asked to do in one frame: draw calls and triangles, scene and HUD together.
#include <cstdint>

namespace Engine {

struct RenderStats {
    int drawCalls = 0;
    std::int64_t triangles = 0;

    void Add(std::int64_t trianglesDrawn) {
        ++drawCalls;
        triangles += trianglesDrawn;
    }
    void Clear() { *this = RenderStats{}; }
};

} // namespace Engine
