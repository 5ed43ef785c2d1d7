#pragma once
// Drives the counter of enemies that reached the helicopter. It watches the model: on every change
// the number counts to the new total over kTime, and when the total changed (not at the first look
// when shown, and not while a pulse runs) the helicopter and the counter's icon pulse once: up to
// kSize (the icon) and to ScaleHelicopter / kStartScaleHelicopter of its size (the helicopter)
// and back, kLoop legs of kTime each. Shown at the start anchor, or at the left one after the
// rocket's kill shot.
//
// The helicopter's size is the scene's: it pulses around the size it has when the pulse starts and
// returns to it, and a pulse cut short when the counter is hidden puts both back at once.
#include "core/listeners/Observable.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"
#include "ui/Mediator.h"
#include "ui/hud/EscapeEnemyHudView.h"
#include "ui/hud/Position.h"

namespace Engine {
class Transform;
}
namespace Game {
class GameManager;
}
namespace Game::Config {
class GameConfig;
}

namespace Game::UI::Hud {

class EscapeEnemyHudMediator : public Game::Core::UI::Mediator<EscapeEnemyHudView>, public ::Core::IObserver {
public:
    static constexpr float kSize = 1.5f;
    static constexpr float kTime = 0.25f;
    static constexpr int kLoop = 2; // legs: there and back once
    static constexpr float kStartScaleHelicopter = 0.5f;

    explicit EscapeEnemyHudMediator(Position position);
    ~EscapeEnemyHudMediator() override;

    void OnObjectChanged(::Core::Observable& observable) override;

protected:
    void Show() override;
    void Hide() override;
    void Injections(Injection::Fields& fields) override;

private:
    void Pulse();
    void EndPulse();

    GameManager* _gameManager = nullptr;
    Config::GameConfig* _config = nullptr;
    Engine::Tween _tween;      // the running helicopter pulse
    Engine::Tween _countTween; // the label counting to the total
    int _startTween = 0;
    Position _position;
    Engine::Transform* _helicopter = nullptr; // what the running pulse scales
    Engine::Vector3 _helicopterScale;         // and the size it returns to
};

} // namespace Game::UI::Hud
