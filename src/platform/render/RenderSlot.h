#pragma once
// A component's place in the render world's lists while it takes part. A copied component starts
// unregistered: the slot's copy is empty.
namespace Engine {

class RenderWorld;

class RenderSlot {
public:
    RenderSlot() = default;
    RenderSlot(const RenderSlot&) {}
    RenderSlot& operator=(const RenderSlot&) = delete;

    bool Registered() const { return world != nullptr; }

    RenderWorld* world = nullptr;
    int index = -1;
};

} // namespace Engine
