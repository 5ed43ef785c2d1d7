/*
 * Collects the text between separator matches, copying each piece into its own string.
 */
#include "core/utilities/StringUtil.h"

namespace Game::Utilities {

std::vector<std::string> StringUtil::Split(std::string_view strValue, std::string_view splitValue) {
    std::vector<std::string> parts;
    // Without this exit an empty separator would match at `start` again and again, and the loop
    // would not end.
    if (splitValue.empty()) {
        parts.emplace_back(strValue);
        return parts;
    }
    std::size_t start = 0;
    for (std::size_t at = strValue.find(splitValue); at != std::string_view::npos;
         at = strValue.find(splitValue, start)) {
        parts.emplace_back(strValue.substr(start, at - start));
        start = at + splitValue.size();
    }
    parts.emplace_back(strValue.substr(start));
    return parts;
}

} // namespace Game::Utilities
