/*
 * Passes the bar's fill to and from the slider as a normalized value, keeping no copy, so
 * SliderValue reports what the slider itself holds.
 */
#include "ui/hud/HelicopterProgressView.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Slider.h"

namespace Game::UI::Hud {

HelicopterProgressView::HelicopterProgressView() = default;

void HelicopterProgressView::Describe(Engine::ComponentType<HelicopterProgressView>& t) {
    t.Field("Slider", &HelicopterProgressView::_slider);
}

void HelicopterProgressView::SetSliderValue(float value) {
    _slider->SetNormalizedValue(value);
}

float HelicopterProgressView::SliderValue() const {
    return _slider->NormalizedValue();
}

} // namespace Game::UI::Hud
