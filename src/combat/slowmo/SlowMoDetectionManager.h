#pragma once
// Decides, when an aimed shot is fired, whether it earns the kill replay: the shot at the last
// live enemy of the last wave while the helicopter is intact, or at the last escapee once the
// helicopter is down. It remembers which bullet went at which target and carries the replay's two
// events. The arena play state makes a new one for every stage and installs it into the root
// context before any module is injected, so every module of a stage shares that stage's manager.
// IsPlaySlowMotion is set by whoever plays the replay; while it is set the arena's end-of-stage
// check waits.
#include "core/listeners/Event.h"

#include <utility>
#include <vector>

namespace Game {
class GameManager;
class UnitController;
class UnitView;
class BaseBulletController;
} // namespace Game

namespace Game::Managers {

// How a replay looks.
enum class SlowMotionEffect : int { Default = 0, Animation = 1, AnimationParachutist = 2 };

class SlowMoDetectionManager {
public:
    explicit SlowMoDetectionManager(GameManager* gameManager);
    // Virtual: the manager is installed into the injection context, which keys by dynamic type.
    virtual ~SlowMoDetectionManager();
    SlowMoDetectionManager(const SlowMoDetectionManager&) = delete;
    SlowMoDetectionManager& operator=(const SlowMoDetectionManager&) = delete;

    // Called for every aimed bullet at its creation. Records the bullet for its target when that is a
    // live, unescaped, unarmoured enemy (a target shot at again takes the new tap's bullet; the rest
    // of a burst at it is refused); true when the shot earns a replay.
    bool CheckOnSlowMo(UnitView* unitView, BaseBulletController* bulletController);
    void FireStartSlowMo(BaseBulletController* bulletController);
    // The rocket's kill-cam asks for this time scale.
    void SceneSlowMotion(float timeScale);
    SlowMotionEffect GetSlowMotionEffect() const;

    Core::Event<BaseBulletController*> START_SLOW_MOTION;
    Core::Event<float> SCENE_SLOW_MOTION;

    // Each target shot at with the latest bullet fired at it, in the order they were first shot at;
    // never emptied during a stage.
    std::vector<std::pair<UnitController*, BaseBulletController*>> TargetAndBulletMap;
    bool IsPlaySlowMotion = false;

private:
    // The bullet recorded for `unit`, or null when it has none.
    BaseBulletController** Find(const UnitController* unit);

    GameManager* _gameManager;
    float _lastKillTime = 0.0f;                   // game time of the latest aimed shot
    float _penultKillTime = 0.0f;                 // game time of the one before it
    const UnitController* _burstTarget = nullptr; // target of the latest recorded bullet
    int _burstFrame = -1;                         // and the frame it was fired in
};

} // namespace Game::Managers
