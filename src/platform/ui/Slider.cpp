/*
 * Keeps a value inside a range and shows it by moving the anchors of a fill rectangle. Changes to
 * the value, range or rounding go through SetValue, which ends in UpdateFill.
 */
#include "platform/ui/Slider.h"

#include "platform/base/Assert.h"
#include "platform/scene/ReferenceMap.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace Engine {

Slider::Slider() {
    SetReceivesFrameCalls(false);
}

void Slider::SetValue(float value) {
    value = Mathf::Clamp(value, _min, _max);
    if (_wholeNumbers) value = std::round(value);
    _value = value;
    UpdateFill();
}

void Slider::SetRange(float min, float max) {
    Ensure(min <= max, "Slider::SetRange(): min is above max");
    _min = min;
    _max = max;
    // Fits the value to the new range: 8 in 0..10 becomes 5 when the range turns to 0..5.
    SetValue(_value);
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    SetValue(_value);
}

float Slider::NormalizedValue() const {
    // A range of zero width gives 0 instead of dividing by zero.
    return _max > _min ? (_value - _min) / (_max - _min) : 0.0f;
}

void Slider::SetNormalizedValue(float value) {
    SetValue(Mathf::LerpUnclamped(_min, _max, Mathf::Clamp01(value)));
}

void Slider::SetFillRect(RectTransform* fill) {
    _fillRect = fill;
    UpdateFill();
}

void Slider::SetDirection(SliderDirection direction) {
    _direction = direction;
    UpdateFill();
}

void Slider::UpdateFill() {
    if (!_fillRect) return;
    float t = NormalizedValue();
    if (_direction == SliderDirection::LeftToRight) {
        // At t = 0.25 the fill covers the left quarter of its parent at full height, plus its size
        // delta.
        _fillRect->SetAnchors({0, 0}, {t, 1});
    } else {
        _fillRect->SetAnchors({0, 0}, {1, t});
    }
}

void Slider::Awake() {
    SetValue(_value);
}

void Slider::RemapReferences(const ReferenceMap& map) {
    map.Remap(_fillRect);
}

} // namespace Engine
