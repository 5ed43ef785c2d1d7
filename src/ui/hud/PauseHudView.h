#pragma once
// The pause screen: continue, restart and exit. While the view is shown each button raises
// GameBreak with its GameBreakType. The buttons work while the game clock stands still.
#include "core/listeners/Event.h"
#include "game/manager/GameEnums.h"
#include "ui/hud/BaseHud.h"

namespace Engine {
class Button;
}

namespace Game::UI::Hud {

class PauseHudView : public BaseHud {
public:
    PauseHudView();
    ~PauseHudView() override;
    PauseHudView(const PauseHudView& other);
    static void Describe(Engine::ComponentType<PauseHudView>& t);

    Game::Core::Event<GameBreakType> GameBreak;

    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Button* _btnContinue = nullptr;
    Engine::Button* _btnExit = nullptr;
    Engine::Button* _btnRestart = nullptr;
};

} // namespace Game::UI::Hud
