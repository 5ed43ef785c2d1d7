/*
 * Holds what both kinds of bullet share and supplies the default straight flight. The view is
 * checked here because derived constructors and Move use it without a test.
 */
#include "combat/bullets/BaseBulletController.h"

#include "combat/bullets/BulletView.h"
#include "platform/base/Assert.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"

namespace Game {

BaseBulletController::BaseBulletController(BulletView* view, GameManager* gameManager,
                                           Config::GameConfig* config, UI::GameView* gameView,
                                           const Engine::Ray& ray)
    : _gameManager(gameManager), _gameView(gameView), _ray(ray), _config(config), _view(view) {
    Engine::Ensure(view != nullptr, "BaseBulletController(): no bullet view");
}

BaseBulletController::~BaseBulletController() = default;

void BaseBulletController::Move() {
    _view->SetRotateForward(kRotateForward);
    Engine::Transform& transform = _view->GetTransform();
    // Self space makes the step follow the bullet's heading, which the spin leaves unchanged.
    // Speed 50 over 0.02 s moves it 1 unit.
    transform.Translate(Engine::Vector3::Forward() * (_view->Speed * Engine::Clock::Current().DeltaTime()),
                        Engine::Space::Self);
}

} // namespace Game
