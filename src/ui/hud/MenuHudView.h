#pragma once
// The start screen: the play button, the level reached with its progress bar and percentage, and
// the character preview with the two arrows that step through the skins. The buttons raise
// PlayClicked, NextSkinClicked and BackSkinClicked while the view is shown; hiding it removes every
// listener of the three buttons.
#include "core/listeners/Event.h"
#include "ui/hud/BaseHud.h"

namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine

namespace Game::UI {
class HintView;
}

namespace Game::UI::Hud {

class MenuHudView : public BaseHud {
public:
    MenuHudView();
    ~MenuHudView() override;
    MenuHudView(const MenuHudView& other);
    static void Describe(Engine::ComponentType<MenuHudView>& t);

    Game::Core::Event<> PlayClicked;
    Game::Core::Event<> NextSkinClicked;
    Game::Core::Event<> BackSkinClicked;

    UI::HintView* HintModule() const { return _hintModule; }

    // The level number, the bar's fill and the percentage (progress x 100, halves to even).
    void SetData(int level, float progress);

    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Button* _btnPlay = nullptr;
    Engine::Button* _nextSkin = nullptr;
    Engine::Button* _backSkin = nullptr;
    Engine::Text* _txtLevel = nullptr;
    Engine::Text* _txtProgressValue = nullptr;
    Engine::Image* _imgLevelProgress = nullptr;
    UI::HintView* _hintModule = nullptr;
};

} // namespace Game::UI::Hud
