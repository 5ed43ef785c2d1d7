#pragma once
// The HUD during play: a pause button that raises PauseClicked while the view is shown.
#include "core/listeners/Event.h"
#include "ui/hud/BaseHud.h"

namespace Engine {
class Button;
}

namespace Game::UI::Hud {

class GameHudView : public BaseHud {
public:
    GameHudView();
    ~GameHudView() override;
    GameHudView(const GameHudView& other);
    static void Describe(Engine::ComponentType<GameHudView>& t);

    Game::Core::Event<> PauseClicked;

    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Button* _btnPause = nullptr;
};

} // namespace Game::UI::Hud
