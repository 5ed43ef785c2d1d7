/*
 * Turns the three pause buttons into one event whose argument tells them apart, so a handler
 * subscribes once for all of them. OnEnable attaches the listeners and OnDisable takes them off.
 */
#include "ui/hud/PauseHudView.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"

namespace Game::UI::Hud {

PauseHudView::PauseHudView() = default;

PauseHudView::~PauseHudView() = default;

// The copy shares the button pointers, but GameBreak is left out of the list and starts empty, so
// handlers of the original are not called by it.
PauseHudView::PauseHudView(const PauseHudView& other)
    : BaseHud(other), _btnContinue(other._btnContinue), _btnExit(other._btnExit),
      _btnRestart(other._btnRestart) {}

void PauseHudView::Describe(Engine::ComponentType<PauseHudView>& t) {
    t.Field("BtnContinue", &PauseHudView::_btnContinue)
        .Field("BtnExit", &PauseHudView::_btnExit)
        .Field("BtnRestart", &PauseHudView::_btnRestart);
}

void PauseHudView::OnEnable() {
    _btnContinue->AddListener([this] { GameBreak.Invoke(GameBreakType::Continue); });
    _btnExit->AddListener([this] { GameBreak.Invoke(GameBreakType::Exit); });
    _btnRestart->AddListener([this] { GameBreak.Invoke(GameBreakType::Restart); });
}

void PauseHudView::OnDisable() {
    _btnContinue->RemoveAllListeners();
    _btnExit->RemoveAllListeners();
    _btnRestart->RemoveAllListeners();
}

} // namespace Game::UI::Hud
