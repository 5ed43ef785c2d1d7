#pragma once
// One icon of the level-progress row: a lit mark over a dim slot. Copies come from the row's pool.
#include "platform/scene/Component.h"

namespace Game::UI::Hud {

class LevelIndexView : public Engine::Component {
public:
    LevelIndexView();
    LevelIndexView(const LevelIndexView& other) = default;
    static void Describe(Engine::ComponentType<LevelIndexView>& t);

    // Shows or hides the lit mark.
    void SetIcon(bool value);
    bool IsIconShown() const;

private:
    Engine::GameObject* _icon = nullptr;
};

} // namespace Game::UI::Hud
