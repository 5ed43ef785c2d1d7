#pragma once
// std::from_chars for float, double and long double, which the C++ library of the browser build
// (libc++ 14) lacks; the desktop's library has them. Included ahead of every file of the web build
// only. Same contract as the standard's: no leading white space or '+', the longest number in
// the range, "inf" and "nan", hexadecimal only with chars_format::hex; errc::invalid_argument
// when nothing is a number, errc::result_out_of_range when it does not fit.
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace FogshotCharconv {

template <class T>
std::from_chars_result ParseFloat(const char* first, const char* last, T& value, std::chars_format format) {
    std::from_chars_result result{first, std::errc::invalid_argument};
    if (first >= last) return result;
    const char* p = first;
    if (*p == '-') ++p;
    if (p >= last || *p == '+' || *p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' ||
        *p == '\v')
        return result;
    std::string text;
    if (format == std::chars_format::hex) {
        // The standard's hex form has no "0x"; strtod's has.
        text.assign(first, p);
        text += "0x";
        text.append(p, last);
    } else {
        text.assign(first, last);
        // strtod reads "0x.." as hex where from_chars stops after the 0.
        std::size_t digits = static_cast<std::size_t>(p - first);
        if (text.size() > digits + 1 && text[digits] == '0' &&
            (text[digits + 1] == 'x' || text[digits + 1] == 'X'))
            text.resize(digits + 1);
    }
    char* end = nullptr;
    errno = 0;
    long double parsed = 0;
    if constexpr (std::is_same_v<T, float>)
        parsed = std::strtof(text.c_str(), &end);
    else if constexpr (std::is_same_v<T, double>)
        parsed = std::strtod(text.c_str(), &end);
    else
        parsed = std::strtold(text.c_str(), &end);
    std::size_t used = static_cast<std::size_t>(end - text.c_str());
    if (used == 0) return result;
    if (format == std::chars_format::hex) used -= 2;
    result.ptr = first + used;
    if (errno == ERANGE) {
        result.ec = std::errc::result_out_of_range;
        return result;
    }
    value = static_cast<T>(parsed);
    result.ec = std::errc();
    return result;
}

} // namespace FogshotCharconv

namespace std {

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format format = chars_format::general) {
    return FogshotCharconv::ParseFloat(first, last, value, format);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format format = chars_format::general) {
    return FogshotCharconv::ParseFloat(first, last, value, format);
}
inline from_chars_result from_chars(const char* first, const char* last, long double& value,
                                    chars_format format = chars_format::general) {
    return FogshotCharconv::ParseFloat(first, last, value, format);
}

} // namespace std
