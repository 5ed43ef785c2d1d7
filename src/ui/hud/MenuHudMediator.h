#pragma once
// Drives the start screen. When shown it brings the character preview onto the screen, fills in
// the level group reached and the progress through the groups (never more than kMaxProgress),
// shows the saved skin (saving it again, so an unknown skin is replaced by the last one) and lets
// the arrows step through kUnitSkins, wrapping at both ends and saving every choice. The shadow
// under the preview follows the character along x after every frame. When hidden it parks the
// preview, inactive, its camera drawing off-screen and the character at a tenth of its size.
//
// The unit factory dresses the preview character; a scene without a preview character still shows
// the menu, with an empty preview.
#include "game/config/GameParam.h"
#include "platform/math/Vector3.h"
#include "ui/Mediator.h"
#include "ui/hud/MenuHudView.h"

#include <array>

namespace Game {
class GameManager;
class UnitFactory;
} // namespace Game
namespace Game::Config {
class GameConfig;
}
namespace Game::Core {
class Timer;
}

namespace Game::UI::Hud {

class MenuHudMediator : public Game::Core::UI::Mediator<MenuHudView> {
public:
    static constexpr float kAngleUnit = -45.0f;
    static constexpr float kScaleUnit = 0.1f;
    static constexpr float kMaxProgress = 0.99f;
    static constexpr std::array<Config::GameParam, 2> kUnitSkins = {Config::GameParam::PlayerMenSet,
                                                                    Config::GameParam::PlayerWomenSet};

    MenuHudMediator();
    ~MenuHudMediator() override;

    const Engine::Vector3 kMenuPositionUnit;

    int CurrentSkin() const { return _currentSkin; }

protected:
    void Show() override;
    void Hide() override;
    void Injections(Injection::Fields& fields) override;

private:
    void NextSkinClicked();
    void BackSkinClicked();
    // Wraps `current` into kUnitSkins, dresses the preview in that skin and saves it.
    void CheckSkinsClamp(int& current);
    void TimerOnPOST_TICK();

    Config::GameConfig* _config = nullptr;
    UnitFactory* _factory = nullptr;
    Core::Timer* _timer = nullptr;
    GameManager* _gameManager = nullptr;
    int _currentSkin = 0;
};

} // namespace Game::UI::Hud
