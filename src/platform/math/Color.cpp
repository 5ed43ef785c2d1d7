/*
 * Turns an HTML hex colour text into float channels, and writes the caller's colour only once the
 * whole text has parsed.
 */
#include "platform/math/Color.h"

#include <cstring>

namespace Engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

bool Color::TryParseHtml(const char* text, Color& out) {
    if (text == nullptr) return false;
    if (*text == '#') ++text;
    std::size_t length = std::strlen(text);
    if (length != 6 && length != 8) return false;

    // Alpha starts at 1 because a six-digit text fills only the first three channels.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < length; i += 2) {
        int high = HexDigit(text[i]);
        int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return false;
        // The pair "80" gives 8 * 16 + 0 = 128, stored as 128 / 255, about 0.502.
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

} // namespace Engine
