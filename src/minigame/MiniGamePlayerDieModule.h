#pragma once
// The death camera of the mini-game. When an enemy fires at the character, the camera rides
// behind a virtual bullet from the enemy's muzzle toward the character and ends beside it,
// looking back at the bullet; time drops to 0.4 once the bullet is close. After the flight and a
// short wait, time returns to normal and LOST_GAME brings the lose screen. Disposing the module
// stops the sequence wherever it is.
#include "core/modules/Module.h"
#include "game/manager/GameEnums.h"
#include "platform/math/Vector3.h"

namespace Engine {
class GameObject;
}
namespace Game {
class GameManager;
class UnitController;
} // namespace Game
namespace Game::Config {
class GameConfig;
}
namespace Game::UI {
class GameView;
}

namespace Game::MiniGame {

class MiniGamePlayerDieModule final : public Game::Level::Module<> {
public:
    static constexpr float kTimeToEndAnimationLostGame = 4.0f;
    static constexpr float kTimeToFall = 2.0f;
    static constexpr float kCameraMultiplyOffset = 1.5f;
    static constexpr float kCameraDegree = 20.0f;
    static constexpr float kCameraForward = 0.7f;
    static constexpr float kCloseTimeScale = 0.4f;

    void Initialize() override;
    void Dispose() override;

    float CameraFlyFactor() const { return _cameraFlyFactor; }
    void SetCameraFlyFactor(float value);

protected:
    void Injections(Injection::Fields& fields) override;

private:
    void OnAddBullet(WeaponType type, UnitController* unit);
    void PlayerFall();
    void OnZoomOutComplete();

    GameManager* _gameManager = nullptr;
    Config::GameConfig* _config = nullptr;
    UI::GameView* _gameView = nullptr;

    Engine::GameObject* _cameraTarget = nullptr;
    Engine::Vector3 _muzzlePosition;
    Engine::Vector3 _hitPosition;
    Engine::Vector3 _targetPosition;
    Engine::Vector3 _bulletPosition;
    float _cameraFlyFactor = 0.0f;
    bool _isTimeScaleChange = false;
};

} // namespace Game::MiniGame
