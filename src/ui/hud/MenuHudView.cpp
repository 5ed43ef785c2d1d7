/*
 * Shows the menu's figures and turns button clicks into events, so that a mediator never has to
 * touch the buttons. The listeners live from OnEnable to OnDisable, while the handlers on the
 * events are added and removed by their owners.
 */
#include "ui/hud/MenuHudView.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/HintView.h"

#include <cmath>
#include <string>

namespace Game::UI::Hud {

MenuHudView::MenuHudView() = default;

MenuHudView::~MenuHudView() = default;

// Handlers belong to whoever added them: a copy starts with none.
MenuHudView::MenuHudView(const MenuHudView& other)
    : BaseHud(other), _btnPlay(other._btnPlay), _nextSkin(other._nextSkin), _backSkin(other._backSkin),
      _txtLevel(other._txtLevel), _txtProgressValue(other._txtProgressValue),
      _imgLevelProgress(other._imgLevelProgress), _hintModule(other._hintModule) {}

void MenuHudView::Describe(Engine::ComponentType<MenuHudView>& t) {
    // SetData and OnEnable use these members directly, so each of them must be filled before they
    // run.
    t.Field("BtnPlay", &MenuHudView::_btnPlay)
        .Field("NextSkin", &MenuHudView::_nextSkin)
        .Field("BackSkin", &MenuHudView::_backSkin)
        .Field("TxtLevel", &MenuHudView::_txtLevel)
        .Field("TxtProgressValue", &MenuHudView::_txtProgressValue)
        .Field("ImgLevelProgress", &MenuHudView::_imgLevelProgress)
        .Field("HintModule", &MenuHudView::_hintModule);
}

void MenuHudView::SetData(int level, float progress) {
    _txtLevel->SetText(std::to_string(level));
    // The bar takes the fraction as it is and only the text is scaled: 0.99 fills 99 hundredths of
    // the bar and reads 99%.
    _imgLevelProgress->SetFillAmount(progress);
    // nearbyint rounds in the default mode, to nearest with halves to even: 12.5 reads 12.
    long percent = std::lround(std::nearbyint(static_cast<double>(progress * 100.0f)));
    _txtProgressValue->SetText(std::to_string(percent) + "%");
}

void MenuHudView::OnEnable() {
    _btnPlay->AddListener([this] { PlayClicked.Invoke(); });
    _nextSkin->AddListener([this] { NextSkinClicked.Invoke(); });
    _backSkin->AddListener([this] { BackSkinClicked.Invoke(); });
}

void MenuHudView::OnDisable() {
    // This clears the whole list of each button, so a listener added from elsewhere has to be
    // added again after the view is enabled.
    _btnPlay->RemoveAllListeners();
    _nextSkin->RemoveAllListeners();
    _backSkin->RemoveAllListeners();
}

} // namespace Game::UI::Hud
