/*
 * Turns the JSON text of a style file into a list of styles, stopping with a DataError at the
 * first problem. LoadFile reads the file and hands its text to Parse, with the path as the name
 * used in errors. Parse checks the outer shape, then takes each entry in turn: unknown fields are
 * refused first, the values are read over the defaults, and the ranges are checked last. Either
 * the full list is returned or nothing is.
 */
#include "platform/text/FloatingTextStyle.h"

#include "platform/base/DataError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace Engine {

namespace {

using Json = nlohmann::json;

[[noreturn]] void Bad(std::string_view source, const std::string& place, const std::string& what) {
    throw DataError(std::string(source) + ": " + place + ": " + what);
}

// An absent optional field yields the fallback, but a field that is present with the wrong type is
// an error, never a silent default.
float ReadNumber(const Json& style, const char* key, float fallback, bool required, std::string_view source,
                 const std::string& place) {
    auto it = style.find(key);
    if (it == style.end()) {
        if (required) Bad(source, place + "." + key, "missing");
        return fallback;
    }
    if (!it->is_number()) Bad(source, place + "." + key, "expected a number");
    // Converting a double past the float range is undefined, not infinity.
    const double value = it->get<double>();
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too. A
    // value such as 1e39 fits a double but not a float and ends here.
    if (!(std::fabs(value) <= std::numeric_limits<float>::max()))
        Bad(source, place + "." + key, "the number is out of range");
    return static_cast<float>(value);
}

bool ReadBool(const Json& style, const char* key, std::string_view source, const std::string& place) {
    auto it = style.find(key);
    if (it == style.end()) return false;
    if (!it->is_boolean()) Bad(source, place + "." + key, "expected true or false");
    return it->get<bool>();
}

} // namespace

std::vector<FloatingTextStyle> FloatingTextStyle::Parse(std::string_view text, std::string_view source) {
    // The last argument turns off the library's exceptions: broken JSON comes back as a discarded
    // value and is reported as a DataError like every other problem.
    Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) Bad(source, "file", "not valid JSON");
    // On a root that is not an object, find returns end() instead of throwing, so the type can be
    // tested afterwards.
    auto list = root.find("styles");
    if (!root.is_object() || list == root.end() || !list->is_array())
        Bad(source, "styles", "expected an array of styles");

    std::vector<FloatingTextStyle> styles;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& s = (*list)[i];
        std::string place = "styles[" + std::to_string(i) + "]";
        if (!s.is_object()) Bad(source, place, "expected an object");
        for (auto it = s.begin(); it != s.end(); ++it) {
            static const char* const kKnown[] = {"name",     "fontSize", "color",        "riseSpeed",  "life",
                                                 "fadeTime", "bold",     "unscaledTime", "startHeight"};
            // The key is a std::string, so this compares characters, not pointers. Refusing
            // unknown names makes a misspelt optional field an error instead of leaving its
            // default in force unnoticed.
            if (std::find(std::begin(kKnown), std::end(kKnown), it.key()) == std::end(kKnown))
                Bad(source, place + "." + it.key(), "unknown field");
        }
        // Starts from the member defaults, which are passed below as the fallbacks for absent
        // fields.
        FloatingTextStyle style;
        if (auto name = s.find("name"); name != s.end()) {
            if (!name->is_string()) Bad(source, place + ".name", "expected a text");
            style.name = name->get<std::string>();
        }
        style.fontSize = ReadNumber(s, "fontSize", style.fontSize, true, source, place);
        style.riseSpeed = ReadNumber(s, "riseSpeed", style.riseSpeed, false, source, place);
        style.startHeight = ReadNumber(s, "startHeight", style.startHeight, false, source, place);
        style.life = ReadNumber(s, "life", style.life, true, source, place);
        style.fadeTime = ReadNumber(s, "fadeTime", style.fadeTime, false, source, place);
        style.bold = ReadBool(s, "bold", source, place);
        style.unscaledTime = ReadBool(s, "unscaledTime", source, place);
        if (auto color = s.find("color"); color != s.end()) {
            // The type is tested first because get<std::string>() throws the library's own
            // exception on a value of another type.
            if (!color->is_string() || !Color::TryParseHtml(color->get<std::string>().c_str(), style.color))
                Bad(source, place + ".color", "expected a colour such as \"#FFCC00\" or \"#FFCC0080\"");
        }
        if (style.fontSize <= 0.0f) Bad(source, place + ".fontSize", "must be positive");
        if (style.life <= 0.0f) Bad(source, place + ".life", "must be positive");
        // The default fade time is checked as well: a style with a life of 0.2 and no "fadeTime"
        // keeps 0.3 and is refused. The limit keeps the start of the fade from falling before age
        // 0.
        if (style.fadeTime < 0.0f || style.fadeTime > style.life)
            Bad(source, place + ".fadeTime", "must lie between 0 and the life");
        styles.push_back(std::move(style));
    }
    return styles;
}

// Reads the file in one go; an unreadable file raises the same error type as bad content.
std::vector<FloatingTextStyle> FloatingTextStyle::LoadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError(path.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path.string());
}

} // namespace Engine
