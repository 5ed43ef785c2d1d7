/*
 * Keeps the 32 layer names in one static array and turns names into indices or bit masks. Slots
 * without a name hold an empty string.
 */
#include "platform/scene/Layers.h"

#include "platform/base/Assert.h"

#include <array>

namespace Engine {
namespace {

std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

} // namespace

void Layers::SetName(int layer, std::string name) {
    Ensure(layer >= 0 && layer < kCount, "Layers::SetName(): layer out of range");
    Names()[layer] = std::move(name);
}

int Layers::NameToLayer(std::string_view name) {
    // Without this check an empty name would match the first unnamed slot, such as 3.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (Names()[i] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    // Returned by reference for an index out of range, so it has to outlive the call.
    static const std::string empty;
    return layer >= 0 && layer < kCount ? Names()[layer] : empty;
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        // "Default" and "UI" are layers 0 and 5, giving 1 | 32 = 33.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

} // namespace Engine
