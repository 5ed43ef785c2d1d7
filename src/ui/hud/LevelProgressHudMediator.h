#pragma once
// Drives the level-progress strip: "Level: " and the group number, and one icon per level of the
// group, lit up to and including the current level (all lit on the group's last level). The icons
// come from the view's pool and all go back when the strip is hidden.
#include "ui/Mediator.h"
#include "ui/hud/LevelProgressHudView.h"

#include <string_view>
#include <vector>

namespace Game {
class GameManager;
}
namespace Game::Config {
class GameConfig;
}

namespace Game::UI::Hud {

class LevelIndexView;

class LevelProgressHudMediator : public Game::Core::UI::Mediator<LevelProgressHudView> {
public:
    static constexpr std::string_view kLevel = "Level: ";

    LevelProgressHudMediator();
    ~LevelProgressHudMediator() override;

    const std::vector<LevelIndexView*>& LevelIndexViews() const { return _levelIndexViews; }

protected:
    void Show() override;
    void Hide() override;
    void Injections(Injection::Fields& fields) override;

private:
    GameManager* _gameManager = nullptr;
    Config::GameConfig* _config = nullptr;
    std::vector<LevelIndexView*> _levelIndexViews;
};

} // namespace Game::UI::Hud
