#pragma once
// The window's place and size, remembered between runs: the settings store's key "window" (beside
// the saved model, never inside it) holds them as a JSON object, e.g.
//
//     {"x":120,"y":40,"width":540,"height":960}
//
// A stored value that cannot be read (not that object, a side outside what --size takes, a corner
// beyond the desktop's coordinates) is ignored with one warning naming the store and the key, and
// the window opens at its default place; the next run's close writes a good value over it.
#include "platform/gl/WindowRunner.h"

#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class SettingsStore;
}

namespace Game {

class WindowMemory {
public:
    static constexpr std::string_view kKey = "window";
    // Corners beyond this are no place on any desktop (X11 keeps them in 16 bits).
    static constexpr int kMaxCorner = 32767;

    static std::optional<Engine::WindowGeometry> Read(const Engine::SettingsStore& store);
    // Sides are held to what Read takes; the store writes on its next Flush.
    static void Write(Engine::SettingsStore& store, const Engine::WindowGeometry& geometry);

    // Empty `why` when the text is a good value.
    static std::optional<Engine::WindowGeometry> Parse(std::string_view text, std::string& why);
    static std::string Format(const Engine::WindowGeometry& geometry);
};

} // namespace Game
