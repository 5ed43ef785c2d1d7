#pragma once
// The timed bullet: fired when the tap ray hit no enemy. It flies to the point where the tap ray
// meets the world and arrives when a bullet at its speed would; only then does it test the tap
// ray (from the camera, not its own path) against props, units, the player and the floor. So a
// unit that walked into the ray during the flight is hit and one that left it is missed. After a
// unit hit, a player hit or a miss the bullet flies on for kLingerTime, its trail still drawing.
//
// A tap ray that meets nothing within the ray casts' reach ends at that reach, kRayDistance along
// the ray, so the bullet keeps the direction of the tap.
#include "combat/bullets/BaseBulletController.h"
#include "platform/math/Vector3.h"

namespace Game {

class BulletController final : public BaseBulletController {
public:
    static constexpr float kLingerTime = 2.0f; // seconds of game time

    BulletController(BulletView* view, GameManager* gameManager, Config::GameConfig* config,
                     UI::GameView* gameView, const Engine::Ray& ray, Engine::Vector3 muzzlePosition);

    bool Process() override;

    Engine::Vector3 RayCastHitPosition() const { return _rayCastHitPosition; }

private:
    void RaiseUnitHit(const Engine::RaycastHit& hit);
    bool Linger();

    Engine::Vector3 _rayCastHitPosition;
};

} // namespace Game
