#pragma once
// The arena module that brings the enemies in. Up to three waves a level; each is released after
// its spawn delay and puts all its enemies on the field at once: plain runners, armoured runners
// and runners that first hide behind a cover prop. The next wave's delay starts when no enemy is
// alive outside the fog any more; once the last wave is cleared, GAME_END follows a second later.
//
// The module owns the enemies it listed: one that dies is removed and disposed when it leaves its
// falling state (UNIT_DIE); the rest are disposed with the module.
#include "core/modules/Module.h"
#include "core/timer/TimerDelayer.h"
#include "game/config/Wave.h"
#include "game/manager/GameEnums.h"
#include "platform/math/Vector3.h"

#include <deque>
#include <string_view>
#include <vector>

namespace Engine {
class Transform;
}
namespace Game {
class GameManager;
class ItemView;
class UnitController;
class UnitFactory;
} // namespace Game
namespace Game::Config {
class GameConfig;
}
namespace Game::Core {
class Timer;
}
namespace Game::Managers::Analytic {
class AnalyticManager;
}

namespace Game::Modules {

class WaveModule final : public Level::Module<> {
public:
    static constexpr std::string_view kEnemy = "enemy";
    static constexpr float kDegreeOffset = 90.0f;
    static constexpr float kOffsetInFog = 2.0f;
    static constexpr float kDelayEndWave = 1.0f;
    static constexpr int kTryToSetPosition = 1000;
    static constexpr float kDistanceToSpawn = 1.0f;

    WaveModule();
    ~WaveModule() override;

    void Initialize() override;
    void Dispose() override;

    // Waves still to come.
    int CountWaves() const { return static_cast<int>(_waves.size()); }
    // A wave release (or the end of the game) is waiting in the delayer.
    bool IsReleasePending() const { return _releasePending; }

    // A wave is skipped when it brings no one and has no delay.
    static bool IsEmpty(const Wave& wave);

protected:
    void Injections(Injection::Fields& fields) override;

private:
    void OnTICK();
    void GenerateWave();
    void CheckEndWave();
    void ScheduleRelease(float delay);
    void OnUnitKilled(Engine::Vector3 position, Engine::Vector3 positionLookAt, Engine::Transform* target);
    void OnUnitInFog(Engine::Vector3 position, Engine::Vector3 positionLookAt, Engine::Transform* target);
    void OnUnitDie(UnitController* unit);
    void SubscribeEndWave(bool subscribe);

    // A runner of `type` placed clear of `positions` (when given), which it joins.
    Engine::Vector3 CreateRunner(const Wave& wave, std::vector<Engine::Vector3>* positions, EnemyType type);
    void CreateCoverEnemy(const Wave& wave, std::vector<ItemView*>& items);
    Engine::Vector3 SpawnCandidate(float degree) const;
    void AddEnemy(UnitController* enemy);

    GameManager* _gameManager = nullptr;
    UnitFactory* _factory = nullptr;
    Config::GameConfig* _config = nullptr;
    Core::Timer* _timer = nullptr;
    Managers::Analytic::AnalyticManager* _analyticManager = nullptr;

    Utilities::TimerDelayer _timerDelayer;
    std::deque<Wave> _waves;
    std::vector<ItemView*> _billBoardViews;
    std::vector<ItemView*> _boxViews;
    std::vector<ItemView*> _barrelViews;
    bool _releasePending = false;
    bool _endWaveSubscribed = false;
};

} // namespace Game::Modules
