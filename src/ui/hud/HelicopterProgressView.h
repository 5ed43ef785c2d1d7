#pragma once
// The bar that fills while the helicopter flies away in the helicopter ending.
#include "ui/hud/BaseHud.h"

namespace Engine {
class Slider;
}

namespace Game::UI::Hud {

class HelicopterProgressView : public BaseHud {
public:
    HelicopterProgressView();
    HelicopterProgressView(const HelicopterProgressView& other) = default;
    static void Describe(Engine::ComponentType<HelicopterProgressView>& t);

    // 0 empty, 1 full.
    void SetSliderValue(float value);
    float SliderValue() const;

    void OnEnable() override {}
    void OnDisable() override {}

private:
    Engine::Slider* _slider = nullptr;
};

} // namespace Game::UI::Hud
