/*
 * Lays out one end screen for a win or a loss and reports its buttons through a single event.
 * SetData may come well after the view was created, since the mediator keeps the view inactive
 * during its delay, and it sets both panels each time so that nothing remains from an earlier
 * result.
 */
#include "ui/hud/WinHudView.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Game::UI::Hud {

WinHudView::WinHudView() = default;

WinHudView::~WinHudView() = default;

// WIN_HUD_RESULT is left out, so a copy starts without handlers.
WinHudView::WinHudView(const WinHudView& other)
    : BaseHud(other), _goWin(other._goWin), _goLose(other._goLose), _goWinText(other._goWinText),
      _btnHome(other._btnHome), _btnRestart(other._btnRestart), _btnNext(other._btnNext) {}

void WinHudView::Describe(Engine::ComponentType<WinHudView>& t) {
    t.Field("GoWin", &WinHudView::_goWin)
        .Field("GoLose", &WinHudView::_goLose)
        .Field("GoWinText", &WinHudView::_goWinText)
        .Field("BtnHome", &WinHudView::_btnHome)
        .Field("BtnRestart", &WinHudView::_btnRestart)
        .Field("BtnNext", &WinHudView::_btnNext);
}

void WinHudView::SetData(bool isWin, bool isHelicopterEscaped, const std::string& value) {
    GetGameObject().SetActive(true);
    _goWin->SetActive(isWin);
    _goLose->SetActive(!isWin);
    _btnNext->GetGameObject().SetActive(isWin);
    // A loss offers restart alone, a win with the helicopter escaped offers next and restart, and
    // a win with it destroyed offers next alone.
    _btnRestart->GetGameObject().SetActive(!isWin || isHelicopterEscaped);
    _goWinText->SetText(value);
}

void WinHudView::OnEnable() {
    _btnHome->AddListener([this] { WIN_HUD_RESULT.Invoke(GameWinType::Home); });
    _btnRestart->AddListener([this] { WIN_HUD_RESULT.Invoke(GameWinType::Restart); });
    _btnNext->AddListener([this] { WIN_HUD_RESULT.Invoke(GameWinType::Next); });
}

void WinHudView::OnDisable() {
    _btnHome->RemoveAllListeners();
    _btnRestart->RemoveAllListeners();
    _btnNext->RemoveAllListeners();
}

} // namespace Game::UI::Hud
