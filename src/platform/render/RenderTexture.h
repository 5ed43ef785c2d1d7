#pragma once
// An off-screen colour and depth target: a camera draws into it, a UI image can show it. Shared
// between its users through std::shared_ptr; the GL side keeps its framebuffer keyed by this object
// and rebuilds it when the revision changes.
#include <cstdint>
#include <string>

namespace Engine {

class RenderTexture {
public:
    RenderTexture(int width, int height, std::string name = "RenderTexture");

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::string& Name() const { return _name; }
    void Resize(int width, int height);
    // Changes with every resize.
    std::uint32_t Revision() const { return _revision; }

private:
    int _width;
    int _height;
    std::string _name;
    std::uint32_t _revision = 0;
};

} // namespace Engine
