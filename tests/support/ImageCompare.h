#pragma once
// Compares a rendered frame with a stored PNG: each channel may differ a little (driver round-off),
// and only a small share of pixels may differ more. FOGSHOT_UPDATE_REFERENCE=1 rewrites the stored
// file instead, after a deliberate change of the look.
#include "platform/gl/PixelImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace TestSupport {

inline constexpr int kChannelTolerance = 10;
inline constexpr double kAllowedOutliers = 0.002;

inline void ExpectMatchesStored(const Engine::PixelImage& image, const std::filesystem::path& stored) {
    if (std::getenv("FOGSHOT_UPDATE_REFERENCE")) {
        ASSERT_TRUE(image.SavePng(stored.string()));
        GTEST_SKIP() << "wrote " << stored;
    }
    Engine::PixelImage expected;
    std::string error;
    ASSERT_TRUE(Engine::PixelImage::LoadPng(stored.string(), expected, &error)) << error;
    ASSERT_EQ(expected.width, image.width);
    ASSERT_EQ(expected.height, image.height);

    std::size_t outliers = 0;
    int worst = 0;
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        int difference = 0;
        for (std::size_t c = 0; c < 3; ++c)
            difference =
                std::max(difference, std::abs(int(image.pixels[i + c]) - int(expected.pixels[i + c])));
        worst = std::max(worst, difference);
        if (difference > kChannelTolerance) ++outliers;
    }
    double share = static_cast<double>(outliers) / static_cast<double>(image.pixels.size() / 4);
    if (share > kAllowedOutliers) {
        std::filesystem::path actual =
            std::filesystem::temp_directory_path() / ("fogshot_actual_" + stored.filename().string());
        image.SavePng(actual.string());
        ADD_FAILURE() << share * 100.0 << "% of the pixels differ from " << stored << " by more than "
                      << kChannelTolerance << " (worst " << worst << "); this frame is in " << actual;
    }
}

} // namespace TestSupport
