/*
 * Moves RGBA8 pictures between memory and PNG files through stb and offers two operations on the
 * pixels held. Loading forces four channels, so the other methods can count on four bytes a pixel
 * without padding between rows. Saving expects the top row first, so a picture read from GL goes
 * through FlipRows beforehand.
 */
#include "platform/gl/PixelImage.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <unordered_set>

namespace Engine {

bool PixelImage::SavePng(const std::string& path, std::string* error) const {
    std::filesystem::path file(path);
    std::error_code ec;
    // An error here is dropped: if the directory is missing, the write below fails and reports it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (Empty() || !stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
        if (error) *error = path + ": cannot write the PNG";
        return false;
    }
    return true;
}

bool PixelImage::LoadPng(const std::string& path, PixelImage& out, std::string* error) {
    int w = 0, h = 0, channels = 0;
    stbi_set_flip_vertically_on_load(0);
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        if (error) *error = path + ": cannot read the PNG (" + stbi_failure_reason() + ")";
        return false;
    }
    // Reached only after decoding succeeded, so a failed load leaves the caller's picture as it
    // was.
    out.width = w;
    out.height = h;
    out.pixels.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
    return true;
}

void PixelImage::FlipRows() {
    auto row = static_cast<std::size_t>(width) * 4;
    // With 5 rows this swaps 0 with 4 and 1 with 3; row 2 stays.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>(bottom * row));
}

std::size_t PixelImage::DistinctColors() const {
    std::unordered_set<std::uint32_t> colors;
    // Red 255, green 128, blue 0 becomes the key 0xFF8000.
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
        colors.insert(static_cast<std::uint32_t>(pixels[i]) << 16 |
                      static_cast<std::uint32_t>(pixels[i + 1]) << 8 | pixels[i + 2]);
    return colors.size();
}

} // namespace Engine
