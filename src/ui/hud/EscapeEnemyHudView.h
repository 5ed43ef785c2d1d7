#pragma once
// The counter of enemies that reached the helicopter: a helicopter icon and a number on a
// background that sits at one of two anchors (the start place, or the left one after the rocket's
// kill shot at the helicopter).
#include "ui/hud/BaseHud.h"

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Game::UI::Hud {

class EscapeEnemyHudView : public BaseHud {
public:
    EscapeEnemyHudView();
    EscapeEnemyHudView(const EscapeEnemyHudView& other) = default;
    static void Describe(Engine::ComponentType<EscapeEnemyHudView>& t);

    // The number shown; setting it writes it into the label.
    int Escaped() const { return _escaped; }
    void SetEscaped(int value);
    // The icon's transform (the count change pulses it).
    Engine::Transform& Icon() const;
    // The background to the start anchor or the left one.
    void SetStartPotition();
    void SetLeftPotition();

    void OnEnable() override {}
    void OnDisable() override {}

private:
    Engine::Text* _text = nullptr;
    Engine::Image* _icon = nullptr;
    Engine::GameObject* _background = nullptr;
    Engine::Transform* _leftPosition = nullptr;
    Engine::Transform* _startPosition = nullptr;
    int _escaped = 0;
};

} // namespace Game::UI::Hud
