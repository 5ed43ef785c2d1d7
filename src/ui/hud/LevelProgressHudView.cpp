/*
 * Keeps the strip's label in the scene's text component alone: setting and reading both go
 * straight to it, with no copy held here, so the LevelText field must be filled before either is
 * used.
 */
#include "ui/hud/LevelProgressHudView.h"

#include "core/pool/ComponentPoolFactory.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace Game::UI::Hud {

LevelProgressHudView::LevelProgressHudView() = default;

void LevelProgressHudView::Describe(Engine::ComponentType<LevelProgressHudView>& t) {
    t.Field("Factory", &LevelProgressHudView::_factory).Field("LevelText", &LevelProgressHudView::_levelText);
}

void LevelProgressHudView::SetLevelText(std::string text) {
    _levelText->SetText(std::move(text));
}

const std::string& LevelProgressHudView::LevelText() const {
    return _levelText->GetText();
}

} // namespace Game::UI::Hud
