/*
 * Keeps the fill amount within 0..1 and cuts the screen rectangle to the part a linear fill shows.
 */
#include "platform/ui/Image.h"

#include "platform/ui/RectTransform.h"

namespace Engine {

void Image::SetFillAmount(float amount) {
    _fillAmount = Mathf::Clamp01(amount);
}

Rect Image::VisibleScreenRect() const {
    Rect r = GetRectTransform().ScreenRect();
    if (_type != ImageType::Filled || _fillMethod == FillMethod::Radial360) return r;
    if (_fillMethod == FillMethod::Horizontal) {
        float w = r.width * _fillAmount;
        // Origin 1 holds the right edge: x 100, width 200, fill 0.25 gives x 250, width 50.
        return {_fillOrigin == 1 ? r.x + r.width - w : r.x, r.y, w, r.height};
    }
    float h = r.height * _fillAmount;
    return {r.x, _fillOrigin == 1 ? r.y + r.height - h : r.y, r.width, h};
}

} // namespace Engine
