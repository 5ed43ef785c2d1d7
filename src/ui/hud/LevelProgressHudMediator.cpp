/*
 * Turns the level index and the configured group size into a group number and a row of pooled
 * icons. Show borrows the icons and keeps their pointers, and Hide gives them all back to the
 * view's pool, so the pointers are good only between the two calls. The group size divides the
 * index, so it must not be 0.
 */
#include "ui/hud/LevelProgressHudMediator.h"

#include "core/pool/ComponentPoolFactory.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "platform/base/Assert.h"
#include "ui/hud/LevelIndexView.h"

#include <string>

namespace Game::UI::Hud {

LevelProgressHudMediator::LevelProgressHudMediator() = default;

LevelProgressHudMediator::~LevelProgressHudMediator() = default;

void LevelProgressHudMediator::Injections(Injection::Fields& fields) {
    fields.Add(_gameManager);
    fields.Add(_config);
}

void LevelProgressHudMediator::Show() {
    _levelIndexViews.clear();
    const int groupSize = _config->GetIntValue(Config::GameParam::MaxLevelProgressCount);
    const int levelIndex = _gameManager->Model.LevelIndex;
    _view->SetLevelText(std::string(kLevel) + std::to_string(levelIndex / groupSize + 1));
    // With groups of 5, index 7 is group 2 with 3 icons lit; index 9 gives 0, which the step after
    // the loop turns into a full row.
    const int lit = (levelIndex + 1) % groupSize;
    Pool::ComponentPoolFactory* factory = _view->Factory();
    Engine::Ensure(factory != nullptr, "LevelProgressHudMediator::Show(): the view has no icon pool");
    for (int i = 0; i < groupSize; ++i) {
        LevelIndexView* icon = factory->Get<LevelIndexView>();
        Engine::Ensure(icon != nullptr,
                       "LevelProgressHudMediator::Show(): the icon pool's template has no LevelIndexView");
        icon->SetIcon(i < lit);
        _levelIndexViews.push_back(icon);
    }
    // The group's last level: every icon is lit.
    if (lit == 0)
        for (LevelIndexView* icon : _levelIndexViews) icon->SetIcon(true);
}

void LevelProgressHudMediator::Hide() {
    _view->Factory()->ReleaseAllInstances();
    _levelIndexViews.clear();
}

} // namespace Game::UI::Hud
