#pragma once
// Base of the drawn widgets (images and text labels): a colour and whether the UI hit test sees
// it. It fills its object's RectTransform, which the object must have.
#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace Engine {

class RectTransform;

class Graphic : public Component {
public:
    Graphic();
    Graphic(const Graphic& other);
    ~Graphic() override;
    // The fields every drawn widget shares; widgets inherit them in their own Describe.
    static void Describe(FieldList<Graphic>& t);

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    // Whether the hit test reports this widget (a hit is reported even when it is fully transparent).
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    RectTransform& GetRectTransform() const;

protected:
    explicit Graphic(Color color) : _color(color) { SetReceivesFrameCalls(false); }

private:
    Color _color = Color::White();
    bool _raycastTarget = true;
};

} // namespace Engine
