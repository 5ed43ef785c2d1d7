#pragma once
// Lines up the active children of its rectangle from left to right, `Spacing` canvas units apart,
// the row centred on the rectangle's centre; children keep their vertical place. It places them
// once a frame, after the updates, so lists filled from a pool (level icons) need no code of their
// own to line up. Children are expected to be anchored at their parent's horizontal centre.
#include "platform/scene/Component.h"

namespace Engine {

class HorizontalLayoutGroup final : public Component {
public:
    HorizontalLayoutGroup() = default;
    HorizontalLayoutGroup(const HorizontalLayoutGroup& other) = default;
    static void Describe(ComponentType<HorizontalLayoutGroup>& t);

    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }

    // Places the children now.
    void Arrange();

    void LateUpdate() override { Arrange(); }

private:
    float _spacing = 0.0f;
};

} // namespace Engine
