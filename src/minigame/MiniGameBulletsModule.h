#pragma once
// The mini-game's shots, which are duels. A tap fires one straight bullet from the sniper's muzzle
// through the tapped point (aimed at the centre of the enemy part the tap found) and counts in
// CountTapArenaMiniGame; an enemy whose aim has run out fires one homing bullet at the character,
// which stops the run, switches the character's hit zones on and lifts it a little so the bullet
// finds it. A hit on an enemy kills it at the hit point (armour takes a first hit, HIT_UNIT); a
// hit on the character kills it (its death state) and is reported as the sniper's death.
#include "combat/bullets/BulletsModule.h"

namespace Game::MiniGame {

class MiniGameBulletsModule final : public Modules::BulletsModule {
public:
    static constexpr float kDieOffset = 0.01f;
    static constexpr float kSpeedInPlayerBullet = 10.0f;

    explicit MiniGameBulletsModule(BulletsModuleView* view);

protected:
    void OnAddNewBullet(WeaponType type, UnitController* unit) override;
    void UnitHit(BaseBulletController* bullet, Engine::Ray ray, Engine::RaycastHit hit) override;
    void UnitHitAndKilled(BaseBulletController* bullet, const Engine::Ray& ray, UnitController* unit,
                          const Engine::RaycastHit& hit) override;

private:
    void ShootInEnemy();
    void ShootInPlayer(UnitController* enemy);
    // Where the enemy's bullet strikes the character: the cast toward the nearest hit zone, or
    // that zone itself when the cast finds nothing on the player layer.
    bool FindPlayerHit(Engine::Vector3 origin, Engine::Ray& ray, Engine::RaycastHit& hit) const;
};

} // namespace Game::MiniGame
