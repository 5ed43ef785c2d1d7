#pragma once
// Text splitting for the tuning tables.
#include <string>
#include <string_view>
#include <vector>

namespace Game::Utilities {

class StringUtil {
public:
    // Splits at every occurrence of `splitValue`, keeping empty parts ("a,,b" gives "a", "", "b").
    // An empty separator gives the whole text back as the only part.
    static std::vector<std::string> Split(std::string_view strValue, std::string_view splitValue);
};

} // namespace Game::Utilities
