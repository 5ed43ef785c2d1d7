#include "combat/slowmo/SlowMoDetectionManager.h"

#include "arena/helicopter/HelicopterController.h"
#include "arena/units/UnitController.h"
#include "game/manager/GameManager.h"
#include "platform/time/Clock.h"

namespace Game::Managers {

namespace {
// Two aimed shots closer than this get the plain slow-down instead of the camera flight.
constexpr float kQuickFollowUpSeconds = 1.0f;
} // namespace

SlowMoDetectionManager::SlowMoDetectionManager(GameManager* gameManager) : _gameManager(gameManager) {}

SlowMoDetectionManager::~SlowMoDetectionManager() = default;

bool SlowMoDetectionManager::IsMapped(const UnitController* unit) const {
    for (const auto& entry : TargetAndBulletMap)
        if (entry.first == unit) return true;
    return false;
}

bool SlowMoDetectionManager::CheckOnSlowMo(UnitView* unitView, BaseBulletController* bulletController) {
    _penultKillTime = _lastKillTime;
    _lastKillTime = Engine::Clock::Current().Time();

    for (UnitController* enemy : _gameManager->Enemies) {
        if (enemy->View() != unitView) continue;
        // An armoured enemy still wears its armour: this shot cannot kill it.
        if (enemy->IsEscaped() || !enemy->IsAlive() || enemy->Type == EnemyType::Tank) return false;
        if (IsMapped(enemy)) return false;
        TargetAndBulletMap.emplace_back(enemy, bulletController);
        break;
    }

    const bool last = _gameManager->CountAliveEnemies() == 1 && !_gameManager->IsNextWave;
    const bool destroyed = _gameManager->Helicopter != nullptr && _gameManager->Helicopter->IsDestroy();
    if (destroyed && _gameManager->Model.EnemyEscapedInHelicopterDefault == 1) return true;
    return !destroyed && last;
}

void SlowMoDetectionManager::FireStartSlowMo(BaseBulletController* bulletController) {
    START_SLOW_MOTION.Invoke(bulletController);
}

void SlowMoDetectionManager::SceneSlowMotion(float timeScale) {
    SCENE_SLOW_MOTION.Invoke(timeScale);
}

SlowMotionEffect SlowMoDetectionManager::GetSlowMotionEffect() const {
    if (_gameManager->Helicopter != nullptr && _gameManager->Helicopter->IsDestroy())
        return SlowMotionEffect::AnimationParachutist;
    return _lastKillTime - _penultKillTime < kQuickFollowUpSeconds ? SlowMotionEffect::Default
                                                                   : SlowMotionEffect::Animation;
}

} // namespace Game::Managers
