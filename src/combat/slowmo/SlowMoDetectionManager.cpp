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

BaseBulletController** SlowMoDetectionManager::Find(const UnitController* unit) {
    for (auto& entry : TargetAndBulletMap)
        if (entry.first == unit) return &entry.second;
    return nullptr;
}

bool SlowMoDetectionManager::CheckOnSlowMo(UnitView* unitView, BaseBulletController* bulletController) {
    _penultKillTime = _lastKillTime;
    _lastKillTime = Engine::Clock::Current().Time();

    for (UnitController* enemy : _gameManager->Enemies) {
        if (enemy->View() != unitView) continue;
        // An armoured enemy still wears its armour: this shot cannot kill it.
        if (enemy->IsEscaped() || !enemy->IsAlive() || enemy->Type == EnemyType::Tank) return false;
        // The rest of a burst at the same target asks no more: the burst's first bullet is the one.
        const int frame = Engine::Clock::Current().FrameCount();
        if (enemy == _burstTarget && frame == _burstFrame) return false;
        _burstTarget = enemy;
        _burstFrame = frame;
        // A target keeps its place but takes the latest bullet: an earlier shot at it may have
        // been dropped in the fog, and the replay follows the bullet it is given.
        if (BaseBulletController** bullet = Find(enemy))
            *bullet = bulletController;
        else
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
