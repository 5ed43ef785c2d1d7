#pragma once
// The level-end screen: a win panel or a lose panel with a message, and the home, restart and next
// buttons. While the view is shown each button raises WIN_HUD_RESULT with its GameWinType.
#include "core/listeners/Event.h"
#include "game/manager/GameEnums.h"
#include "ui/hud/BaseHud.h"

#include <string>

namespace Engine {
class Button;
class Text;
} // namespace Engine

namespace Game::UI::Hud {

class WinHudView : public BaseHud {
public:
    WinHudView();
    ~WinHudView() override;
    WinHudView(const WinHudView& other);
    static void Describe(Engine::ComponentType<WinHudView>& t);

    Game::Core::Event<GameWinType> WIN_HUD_RESULT;

    // Shows the view with the win or the lose panel; next only on a win, restart unless the win
    // came with the helicopter destroyed; home as the scene has it.
    void SetData(bool isWin, bool isHelicopterEscaped, const std::string& value);

    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::GameObject* _goWin = nullptr;
    Engine::GameObject* _goLose = nullptr;
    Engine::Text* _goWinText = nullptr;
    Engine::Button* _btnHome = nullptr;
    Engine::Button* _btnRestart = nullptr;
    Engine::Button* _btnNext = nullptr;
};

} // namespace Game::UI::Hud
