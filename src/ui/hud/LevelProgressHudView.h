#pragma once
// The level-progress strip shown beside the other HUDs during an arena level: "Level: " with the
// group number, and a row of icons taken from the view's pool, one per level of the group.
#include "ui/hud/BaseHud.h"

#include <string>

namespace Engine {
class Text;
}
namespace Game::UI::Pool {
class ComponentPoolFactory;
}

namespace Game::UI::Hud {

class LevelProgressHudView : public BaseHud {
public:
    LevelProgressHudView();
    LevelProgressHudView(const LevelProgressHudView& other) = default;
    static void Describe(Engine::ComponentType<LevelProgressHudView>& t);

    Pool::ComponentPoolFactory* Factory() const { return _factory; }
    void SetLevelText(std::string text);
    const std::string& LevelText() const;

    void OnEnable() override {}
    void OnDisable() override {}

private:
    Pool::ComponentPoolFactory* _factory = nullptr;
    Engine::Text* _levelText = nullptr;
};

} // namespace Game::UI::Hud
