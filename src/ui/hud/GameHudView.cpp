/*
 * Forwards clicks on the pause button to PauseClicked between the enable and disable hooks.
 */
#include "ui/hud/GameHudView.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"

namespace Game::UI::Hud {

GameHudView::GameHudView() = default;

GameHudView::~GameHudView() = default;

// PauseClicked is left out of the copy, so the new view starts with no subscribers of its own.
GameHudView::GameHudView(const GameHudView& other) : BaseHud(other), _btnPause(other._btnPause) {}

void GameHudView::Describe(Engine::ComponentType<GameHudView>& t) {
    t.Field("BtnPause", &GameHudView::_btnPause);
}

void GameHudView::OnEnable() {
    _btnPause->AddListener([this] { PauseClicked.Invoke(); });
}

void GameHudView::OnDisable() {
    _btnPause->RemoveAllListeners();
}

} // namespace Game::UI::Hud
