/*
 * Gives each renderer a fresh id and uses it to decide which materials it may change. Reading
 * through OwnSlot() replaces a slot holding another owner's material with an instance made for
 * this id, while SetMaterial() stores what it is given untouched.
 */
#include "platform/render/Renderer.h"

#include <atomic>

namespace Engine {

namespace {
std::atomic<std::uint64_t> gNextRendererId{1};
}

Renderer::Renderer() : _id(gNextRendererId++) {
    SetReceivesFrameCalls(false);
}

Renderer::Renderer(const Renderer& other) : Component(other), _id(gNextRendererId++), _fog(other._fog) {
    _materials.reserve(other._materials.size());
    // Only instances the original owned are duplicated; shared and null entries go in as they are.
    for (const MaterialPtr& m : other._materials)
        _materials.push_back(m && m->OwnerId() == other._id ? m->Instantiate(_id) : m);
}

Renderer::~Renderer() = default;

MaterialPtr& Renderer::OwnSlot(std::size_t index) {
    MaterialPtr& slot = _materials[index];
    // Once replaced, the slot passes the id test, so later calls return the same instance.
    if (slot && slot->OwnerId() != _id) slot = slot->Instantiate(_id);
    return slot;
}

const std::vector<MaterialPtr>& Renderer::Materials() {
    for (std::size_t i = 0; i < _materials.size(); ++i) OwnSlot(i);
    return _materials;
}

Material* Renderer::GetMaterial() {
    return _materials.empty() ? nullptr : OwnSlot(0).get();
}

void Renderer::SetMaterial(MaterialPtr material) {
    if (_materials.empty()) {
        _materials.push_back(std::move(material));
    } else {
        _materials[0] = std::move(material);
    }
}

} // namespace Engine
