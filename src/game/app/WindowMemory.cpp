/*
 * Keeps the window's place and size between runs as a small JSON text under one settings key.
 * Write clamps the geometry before formatting it, and Read passes the stored text through Parse,
 * which applies the same limits. Stored text that fails them is logged and ignored, so the caller
 * sees the same empty result as when nothing was saved.
 */
#include "game/app/WindowMemory.h"

#include "game/app/LaunchOptions.h"
#include "platform/log/Log.h"
#include "platform/storage/SettingsStore.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>

namespace Game {
namespace {

// The whole number under `name` when it lies in [min, max].
std::optional<int> Field(const nlohmann::json& object, const char* name, int min, int max, std::string& why) {
    auto it = object.find(name);
    // A number written with a fraction, such as 540.0, is refused too, since JSON parsing keeps it
    // as floating point.
    if (it == object.end() || !it->is_number_integer()) {
        why = fmt::format("\"{}\" is not a whole number", name);
        return std::nullopt;
    }
    // A number past the signed range is read unsigned; anything that large is out anyway.
    const bool huge = it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(max);
    if (huge || it->get<std::int64_t>() < min || it->get<std::int64_t>() > max) {
        why = fmt::format("\"{}\" is {}, outside {} to {}", name, it->dump(), min, max);
        return std::nullopt;
    }
    return static_cast<int>(it->get<std::int64_t>());
}

} // namespace

std::optional<Engine::WindowGeometry> WindowMemory::Parse(std::string_view text, std::string& why) {
    why.clear();
    // The false turns exceptions off: malformed text yields a discarded value, which then fails
    // the object test below.
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (!value.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    Engine::WindowGeometry geometry;
    std::optional<int> x = Field(value, "x", -kMaxCorner, kMaxCorner, why);
    // Each field is read only if the one before it was good, so the reason names the first bad
    // field and is not overwritten by a later one.
    std::optional<int> y = x ? Field(value, "y", -kMaxCorner, kMaxCorner, why) : std::nullopt;
    std::optional<int> width =
        y ? Field(value, "width", LaunchOptions::kMinWindowSide, LaunchOptions::kMaxWindowSide, why)
          : std::nullopt;
    std::optional<int> height =
        width ? Field(value, "height", LaunchOptions::kMinWindowSide, LaunchOptions::kMaxWindowSide, why)
              : std::nullopt;
    // A height can exist only when the other three fields do, so this one test covers all four.
    if (!height) return std::nullopt;
    return Engine::WindowGeometry{*x, *y, *width, *height};
}

std::string WindowMemory::Format(const Engine::WindowGeometry& g) {
    // Doubled braces are fmt's escape for the literal braces of the JSON object.
    return fmt::format(R"({{"x":{},"y":{},"width":{},"height":{}}})", g.x, g.y, g.width, g.height);
}

std::optional<Engine::WindowGeometry> WindowMemory::Read(const Engine::SettingsStore& store) {
    std::optional<std::string> text = store.GetString(kKey);
    // Nothing saved yet is normal and gives no warning.
    if (!text) return std::nullopt;
    std::string why;
    std::optional<Engine::WindowGeometry> geometry = Parse(*text, why);
    if (!geometry)
        Engine::Logger::Warning(
            fmt::format("Settings {}: key \"{}\": {}; the window opens at its default place",
                        store.FilePath().string(), kKey, why));
    return geometry;
}

void WindowMemory::Write(Engine::SettingsStore& store, const Engine::WindowGeometry& geometry) {
    // Clamping to the limits Parse checks means that what is written can be read back: a width of
    // 9000 is stored as 8192 instead of being refused at the next start.
    auto side = [](int value) {
        return std::clamp(value, LaunchOptions::kMinWindowSide, LaunchOptions::kMaxWindowSide);
    };
    auto corner = [](int value) { return std::clamp(value, -kMaxCorner, kMaxCorner); };
    store.SetString(
        kKey, Format({corner(geometry.x), corner(geometry.y), side(geometry.width), side(geometry.height)}));
}

} // namespace Game
