/*
 * Builds materials and makes renderer-owned copies of them.
 */
#include "platform/render/Material.h"

namespace Engine {

namespace {
constexpr const char* kInstanceSuffix = " (Instance)";
}

Material::Material(std::string name, Color color) : _name(std::move(name)), _color(color) {}

std::shared_ptr<Material> Material::Instantiate(std::uint64_t ownerId) const {
    auto copy = std::make_shared<Material>(*this);
    // Only a shared source adds the suffix, so instancing an instance does not repeat it.
    if (_ownerId == 0) copy->_name += kInstanceSuffix;
    copy->_ownerId = ownerId;
    return copy;
}

} // namespace Engine
