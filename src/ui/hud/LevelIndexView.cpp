/*
 * Shows or hides a level's icon by switching the icon's own object, leaving the view itself
 * active.
 */
#include "ui/hud/LevelIndexView.h"

#include "platform/base/Assert.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace Game::UI::Hud {

LevelIndexView::LevelIndexView() {
    SetReceivesFrameCalls(false);
}

void LevelIndexView::Describe(Engine::ComponentType<LevelIndexView>& t) {
    t.Field("Icon", &LevelIndexView::_icon);
}

void LevelIndexView::SetIcon(bool value) {
    Engine::Ensure(_icon != nullptr, "LevelIndexView::SetIcon(): the view has no icon");
    _icon->SetActive(value);
}

bool LevelIndexView::IsIconShown() const {
    // A view without an icon answers false here, whereas SetIcon treats it as an error.
    return _icon != nullptr && _icon->ActiveSelf();
}

} // namespace Game::UI::Hud
