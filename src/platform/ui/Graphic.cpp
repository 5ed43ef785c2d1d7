/*
 * Gives drawn widgets their construction, their copying of colour and hit-test flag, and a checked
 * way to reach their rectangle.
 */
#include "platform/ui/Graphic.h"

#include "platform/base/Assert.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

Graphic::Graphic() {
    SetReceivesFrameCalls(false);
}

Graphic::Graphic(const Graphic& other)
    : Component(other), _color(other._color), _raycastTarget(other._raycastTarget) {}

Graphic::~Graphic() = default;

RectTransform& Graphic::GetRectTransform() const {
    // Looked up afresh on each call, so no cached pointer can go stale.
    RectTransform* rect = GetComponent<RectTransform>();
    Ensure(rect != nullptr, "Graphic::GetRectTransform(): the widget's object has no RectTransform");
    return *rect;
}

} // namespace Engine
