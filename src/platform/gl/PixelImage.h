#pragma once
// An RGBA8 picture with its top row first, as PNG files and people expect: what a screenshot reads
// back from the window, and what a rendering test compares against a stored file.
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 4

    bool Empty() const { return width <= 0 || height <= 0; }
    const std::uint8_t* At(int x, int y) const {
        return pixels.data() +
               (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                   4;
    }

    // False (and a message naming the file) when it cannot be written or read.
    bool SavePng(const std::string& path, std::string* error = nullptr) const;
    static bool LoadPng(const std::string& path, PixelImage& out, std::string* error = nullptr);

    // Rows given bottom-up (as GL reads them) put the right way up.
    void FlipRows();
    // How many distinct colours (ignoring alpha) the picture holds.
    std::size_t DistinctColors() const;
};

} // namespace Engine
