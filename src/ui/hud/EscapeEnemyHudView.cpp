/*
 * Holds the counter's label, icon and background and changes them when told to. SetEscaped updates
 * the stored number and the label together, so a count that reads Escaped starts from the number
 * last written.
 */
#include "ui/hud/EscapeEnemyHudView.h"

#include "platform/base/Assert.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>

namespace Game::UI::Hud {

EscapeEnemyHudView::EscapeEnemyHudView() = default;

void EscapeEnemyHudView::Describe(Engine::ComponentType<EscapeEnemyHudView>& t) {
    // The strings are the field names given to the component type and are separate from the member
    // names.
    t.Field("Text", &EscapeEnemyHudView::_text)
        .Field("Icon", &EscapeEnemyHudView::_icon)
        .Field("Background", &EscapeEnemyHudView::_background)
        .Field("LeftPosition", &EscapeEnemyHudView::_leftPosition)
        .Field("StartPosition", &EscapeEnemyHudView::_startPosition)
        .Field("Escaped", &EscapeEnemyHudView::_escaped);
}

void EscapeEnemyHudView::SetEscaped(int value) {
    _escaped = value;
    _text->SetText(std::to_string(value));
}

Engine::Transform& EscapeEnemyHudView::Icon() const {
    Engine::Ensure(_icon != nullptr, "EscapeEnemyHudView::Icon(): the view has no icon");
    // The result is a reference, so a missing icon has to be caught before this line.
    return _icon->GetTransform();
}

// Anchors are placed by the canvas layout; the background takes over the anchor's screen place.
void EscapeEnemyHudView::SetStartPotition() {
    // The position is copied once per call, and only the background is moved.
    _background->GetTransform().SetPosition(_startPosition->Position());
}

void EscapeEnemyHudView::SetLeftPotition() {
    _background->GetTransform().SetPosition(_leftPosition->Position());
}

} // namespace Game::UI::Hud
