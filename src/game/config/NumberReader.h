#pragma once
// The number formats of the tuning tables, written out so the tables read the same on every
// machine whatever its locale. "en-US" numbers: optional white space around, one leading sign,
// ASCII digits, ',' as a thousands separator (anywhere in the whole part after its first digit:
// "1,5" is 15, never one and a half), '.' as the decimal point, an exponent. "Invariant" numbers
// are the same without thousands separators (vector components). Integers take white space, a
// sign and digits only, and must fit 32 bits. Infinities, NaN and values beyond float range are
// refused: nothing in the game can use them.
#include <optional>
#include <string_view>

namespace Game::Config {

class NumberReader {
public:
    static std::optional<int> ParseInt(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<float> ParseInvariantFloat(std::string_view text);
};

} // namespace Game::Config
