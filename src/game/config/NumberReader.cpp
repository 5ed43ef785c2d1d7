/*
 * Turns table text into ints and floats without consulting the locale, and reports a refusal as an
 * empty optional. The two float entry points share one routine and differ only in whether commas
 * are accepted. That routine checks the grammar by hand while building a normalised copy, then
 * gives the copy to std::from_chars. Integers are accumulated digit by digit in 64 bits.
 */
#include "game/config/NumberReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace Game::Config {
namespace {

// The white space .NET number parsing skips: tab to carriage return, and space.
bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Only narrows the view, so nothing is copied. Text that is all white space becomes empty, which
// both the int and the float parser refuse.
std::string_view TrimWhite(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    return text;
}

// The whole trimmed text must be consumed. With thousands allowed, "+1,234.5e2" is normalised to
// "1234.5e2" and reads as 123450; without them the scan stops at the comma and the end check
// refuses the text.
std::optional<float> ParseFloatText(std::string_view text, bool allowThousands) {
    text = TrimWhite(text);
    std::string normal;
    normal.reserve(text.size());
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        // A plus is skipped and not copied, because std::from_chars accepts only a minus in front
        // of a number.
        if (text[i] == '-') normal.push_back('-');
        ++i;
    }
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (IsDigit(c)) {
            digits = true;
            normal.push_back(c);
        } else if (c == '.' && !point) {
            point = true;
            normal.push_back(c);
        } else if (c == ',' && allowThousands && digits && !point) {
            // A group separator: dropped.
        } else {
            break;
        }
    }
    // One digit on either side of the point is enough: ".5" and "5." pass, while "", "-" and "."
    // stop here.
    if (!digits) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            if (text[j] == '-') exponent.push_back('-');
            ++j;
        }
        size_t firstDigit = j;
        while (j < text.size() && IsDigit(text[j])) exponent.push_back(text[j++]);
        // An 'e' without digits is not an exponent; what follows must then be the end.
        if (j > firstDigit) {
            normal += exponent;
            i = j;
        }
    }
    if (i != text.size()) return std::nullopt;

    float value = 0.0f;
    const char* begin = normal.data();
    const char* end = begin + normal.size();
    auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too small for a float rounds to zero, as a float parse does; too large is refused below.
        double wide = 0.0;
        auto [widePtr, wideEc] = std::from_chars(begin, end, wide, std::chars_format::general);
        if (wideEc != std::errc() && wideEc != std::errc::result_out_of_range) return std::nullopt;
        if (std::fabs(wide) >= 1.0) return std::nullopt;
        value = static_cast<float>(wide);
        ptr = end;
    } else if (ec != std::errc()) {
        return std::nullopt;
    }
    if (ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

} // namespace

std::optional<int> NumberReader::ParseInt(std::string_view text) {
    text = TrimWhite(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Catches blank text and a lone sign, which the loop below would otherwise turn into 0.
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (!IsDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
        // The limit is one above the largest int so that the magnitude of the smallest survives
        // until the sign is applied: "-2147483648" is accepted, while "2147483648" passes here and
        // is refused below. Leaving early also keeps a long digit string from overflowing the
        // 64-bit value.
        if (value > std::int64_t(std::numeric_limits<int>::max()) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<float> NumberReader::ParseFloat(std::string_view text) {
    return ParseFloatText(text, true);
}

std::optional<float> NumberReader::ParseInvariantFloat(std::string_view text) {
    return ParseFloatText(text, false);
}

} // namespace Game::Config
