/*
 * Passes button clicks on as Toggled and leaves the label alone until ShowMuted is called, so a
 * click by itself changes no text here.
 */
#include "audio/MuteToggleView.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Game::Audio {

MuteToggleView::MuteToggleView() = default;

MuteToggleView::~MuteToggleView() = default;

// Toggled and _listener are left out, so a copy starts with no subscribers and no button
// registration; it makes its own in OnEnable.
MuteToggleView::MuteToggleView(const MuteToggleView& other)
    : Engine::Component(other), _button(other._button), _label(other._label),
      _soundOnText(other._soundOnText), _soundOffText(other._soundOffText) {}

void MuteToggleView::Describe(Engine::ComponentType<MuteToggleView>& t) {
    t.Field("Button", &MuteToggleView::_button);
    t.Field("Label", &MuteToggleView::_label);
    t.Field("SoundOnText", &MuteToggleView::_soundOnText);
    t.Field("SoundOffText", &MuteToggleView::_soundOffText);
}

void MuteToggleView::ShowMuted(bool muted) {
    _label->SetText(muted ? _soundOffText : _soundOnText);
}

const std::string& MuteToggleView::LabelText() const {
    return _label->GetText();
}

void MuteToggleView::OnEnable() {
    _listener = _button->AddListener([this] { Toggled.Invoke(); });
}

// Removes by the id OnEnable stored, so the two must alternate.
void MuteToggleView::OnDisable() {
    _button->RemoveListener(_listener);
    _listener = 0;
}

} // namespace Game::Audio
