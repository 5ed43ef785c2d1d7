/*
 * Parses a comma-separated skin list into a local SkinSet and copies it to the caller only after
 * all checks have passed, so a failure leaves the output untouched. Pieces are views into the
 * source text and are read by NumberReader::ParseInt, which tolerates white space around a field.
 */
#include "game/config/SkinSet.h"

#include "game/config/NumberReader.h"

#include <vector>

namespace Game::Config {
namespace {

// Empty parts are kept and there is at least one part: "1,,2" gives three and "" gives one empty
// part. An empty field among the first five is therefore an error, unlike a field left off the
// end.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (size_t at; (at = text.find(separator)) != std::string_view::npos; text.remove_prefix(at + 1))
        parts.push_back(text.substr(0, at));
    parts.push_back(text);
    return parts;
}

} // namespace

bool SkinSet::TryParse(std::string_view text, SkinSet* out, std::string* problem) {
    auto fail = [&](std::string why) {
        if (problem != nullptr) *problem = std::move(why);
        return false;
    };
    static constexpr const char* kFieldNames[] = {"body", "accessories", "hair", "legs", "item"};
    SkinSet skin;
    int* slots[] = {&skin.Body, &skin.Accessories, &skin.Hair, &skin.Legs, &skin.Item};
    std::vector<std::string_view> fields = Split(text, ',');
    for (size_t i = 0; i < fields.size() && i < 5; ++i) {
        std::optional<int> value = NumberReader::ParseInt(fields[i]);
        if (!value) return fail(std::string("the ") + kFieldNames[i] + " field is not a whole number");
        *slots[i] = *value;
    }
    if (fields.size() > 5) {
        int* channels[] = {&skin.Red, &skin.Green, &skin.Blue};
        int channel = 0;
        for (std::string_view piece : Split(fields[5], ' ')) {
            // Consecutive spaces produce empty pieces; skipping them lets "224  172 105" still
            // read as three components.
            if (piece.empty()) continue;
            // Stops before a fourth write into the three-element array; further pieces are ignored
            // without being checked.
            if (channel == 3) break;
            std::optional<int> value = NumberReader::ParseInt(piece);
            if (!value || *value < 0 || *value > 255)
                return fail("the colour field needs whole numbers from 0 to 255 separated by spaces");
            *channels[channel++] = *value;
        }
    }
    if (out != nullptr) *out = skin;
    return true;
}

} // namespace Game::Config
