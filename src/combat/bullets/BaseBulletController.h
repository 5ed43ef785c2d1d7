#pragma once
// One bullet in flight, driving its pooled BulletView. The bullets module moves every bullet and
// asks it each frame whether it is done (Process); a bullet that strikes a unit raises UNIT_HIT with
// itself, its aiming ray and the hit, and the module decides what the hit does. Slow motion may
// aim a flying bullet anew (SetRay).
//
// Two kinds: the timed bullet (BulletController) that flies to where the tap ray meets the world
// and only then tests what it hits, and the aimed bullet (AutoAimBulletController) that homes on
// the enemy the tap ray hit when it was fired.
#include "core/listeners/Event.h"
#include "platform/math/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace Game::Config {
class GameConfig;
}

namespace Game::UI {
class GameView;
}

namespace Game {

class BulletView;
class GameManager;

class BaseBulletController {
public:
    static constexpr int kUnitLayer = 8; // "Unit"

    virtual ~BaseBulletController();
    BaseBulletController(const BaseBulletController&) = delete;
    BaseBulletController& operator=(const BaseBulletController&) = delete;

    // The bullet struck a unit: (this bullet, its aiming ray, the hit).
    Core::Event<BaseBulletController*, Engine::Ray, Engine::RaycastHit> UNIT_HIT;

    // True when the bullet is finished and its view goes back to the pool.
    virtual bool Process() = 0;
    // This frame's flight: a spin of RotateForward degrees, then Speed along its forward axis.
    virtual void Move();

    BulletView* View() const { return _view; }
    const Engine::Ray& Ray() const { return _ray; }
    void SetRay(const Engine::Ray& ray) { _ray = ray; }
    // Game time of a timed bullet's arrival (and, once it has struck, of its removal).
    float EndTime() const { return _endTime; }
    float Duration() const { return _duration; }

    static constexpr float kRotateForward = 1.0f; // degrees a frame

protected:
    BaseBulletController(BulletView* view, GameManager* gameManager, Config::GameConfig* config,
                         UI::GameView* gameView, const Engine::Ray& ray);

    GameManager* _gameManager;
    UI::GameView* _gameView;
    Engine::Ray _ray;
    float _endTime = 0.0f;
    float _duration = 0.0f;
    Config::GameConfig* _config;
    BulletView* _view;
    float _horizontalForceItem = 0.0f;
    bool _isHit = false;
};

} // namespace Game
