/*
 * Centres a row of active children in two passes over the same list: the first sums widths, the
 * second walks a left edge across and places each child by its pivot.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

void HorizontalLayoutGroup::Describe(ComponentType<HorizontalLayoutGroup>& t) {
    t.Field("Spacing", &HorizontalLayoutGroup::_spacing);
}

void HorizontalLayoutGroup::Arrange() {
    float total = 0.0f;
    int count = 0;
    Transform& transform = GetTransform();
    for (Transform* child : transform.Children()) {
        GameObject& o = child->GetGameObject();
        RectTransform* rect = o.GetComponent<RectTransform>();
        if (!o.ActiveSelf() || !rect) continue;
        total += rect->RectSize().x;
        ++count;
    }
    // Without this, an empty row would count minus one gaps.
    if (count == 0) return;
    total += _spacing * static_cast<float>(count - 1);
    // Offsets from the children's anchor, the centre of this rectangle.
    float left = -total * 0.5f;
    for (Transform* child : transform.Children()) {
        GameObject& o = child->GetGameObject();
        RectTransform* rect = o.GetComponent<RectTransform>();
        // Must match the first pass's filter, or the row drifts off centre.
        if (!o.ActiveSelf() || !rect) continue;
        float width = rect->RectSize().x;
        Vector2 anchored = rect->AnchoredPosition();
        // Widths 100 and 50, spacing 10, pivots 0.5: total 160, left starts at -80, giving x -30,
        // then 55.
        float x = left + rect->Pivot().x * width;
        if (anchored.x != x) rect->SetAnchoredPosition({x, anchored.y});
        left += width + _spacing;
    }
}

} // namespace Engine
