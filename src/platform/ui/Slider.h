#pragma once
// A value between a minimum and a maximum, shown by a fill rectangle that the slider stretches
// (its anchors follow the normalized value). The game only sets the value; dragging is not
// supported.
#include "platform/scene/Component.h"

namespace Engine {

class RectTransform;

enum class SliderDirection { LeftToRight, BottomToTop };

class Slider final : public Component {
public:
    Slider();
    Slider(const Slider& other) = default;
    // Scene fields are set as they are; Awake clamps the value and places the fill.
    static void Describe(ComponentType<Slider>& t);

    float Value() const { return _value; }
    // Clamped to the range, rounded when whole numbers are asked for.
    void SetValue(float value);
    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);
    // 0 at the minimum, 1 at the maximum.
    float NormalizedValue() const;
    void SetNormalizedValue(float value);

    RectTransform* FillRect() const { return _fillRect; }
    void SetFillRect(RectTransform* fill);
    SliderDirection Direction() const { return _direction; }
    void SetDirection(SliderDirection direction);

    void Awake() override;
    void RemapReferences(const ReferenceMap& map) override;

private:
    void UpdateFill();

    float _value = 0.0f;
    float _min = 0.0f;
    float _max = 1.0f;
    bool _wholeNumbers = false;
    SliderDirection _direction = SliderDirection::LeftToRight;
    RectTransform* _fillRect = nullptr;
};

} // namespace Engine
