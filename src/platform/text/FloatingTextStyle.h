#pragma once
// How one numbered style of floating combat text looks and moves: font size, colour, how fast it
// rises (world units a second), how long it lives and how long it takes to fade out at the end.
// Styles are data: a JSON file with an array "styles", the style number being the position in it.
//
//   { "styles": [ { "name": "damage", "fontSize": 36, "color": "#FFFFFF",
//                   "riseSpeed": 1.2, "life": 0.8, "fadeTime": 0.3 }, ... ] }
//
// Optional per style: "bold" (false), "unscaledTime" (false: texts age in game time, so slow
// motion slows them too) and "startHeight" (0: world units above the given position where the text
// appears, so that texts shown at one place, such as a kill's, start apart).
//
// The game's styles are the resource "Text/styles" (assets/text/styles.json): a runtime made while
// an assets folder is current gives its display those styles, so a bad style file stops the start.
#include "platform/math/Color.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct FloatingTextStyle {
    std::string name;
    float fontSize = 32.0f;
    Color color = Color::White();
    float riseSpeed = 1.0f;
    float startHeight = 0.0f;
    float life = 1.0f;
    float fadeTime = 0.3f;
    bool bold = false;
    bool unscaledTime = false;

    // Parses a style file's text; `source` names it in errors. Throws DataError naming the source
    // and the field ("styles[2].life: ...").
    static std::vector<FloatingTextStyle> Parse(std::string_view json, std::string_view source);
    static std::vector<FloatingTextStyle> LoadFile(const std::filesystem::path& path);
    // The game's styles, as a resource path (Resources.h).
    static constexpr std::string_view kResource = "Text/styles";
};

} // namespace Engine
