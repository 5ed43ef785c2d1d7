#pragma once
// The 32 named layer slots and masks of layers. Slot names are project data: the engine knows the
// built-in ones, the game names its own at start-up.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kUI = 5;

    static void SetName(int layer, std::string name);
    // -1 when no slot has that name.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    // Mask of the named layers; unknown names add nothing.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
};

struct LayerMask {
    std::uint32_t value = 0xFFFFFFFFu;

    static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask Nothing() { return {0u}; }
    static constexpr LayerMask Of(int layer) { return {1u << layer}; }
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    constexpr LayerMask operator|(LayerMask o) const { return {value | o.value}; }
    constexpr LayerMask operator~() const { return {~value}; }
};

} // namespace Engine
