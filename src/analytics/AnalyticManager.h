#pragma once
// Turns game moments into named analytics events and sends each one to every back-end, in list
// order: an empty back-end, session recording, product analytics, another empty back-end. Every
// event name ends with the stage number the caller passes (LevelIndex + 1); times are whole
// seconds. Created empty at start-up, usable after Initialize (sending before it is a programmer
// error), and after Dispose events go nowhere. Nothing is caught: a back-end that throws stops the
// event there.
#include "analytics/BaseAnalyticManager.h"
#include "core/injection/IDisposable.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Managers::Analytic {

class AnalyticManager : public Injection::IDisposable {
public:
    AnalyticManager();
    ~AnalyticManager() override;

    // Creates the four back-ends and initialises them in order.
    void Initialize();
    // The same with other back-ends (tests, tools).
    void Initialize(std::vector<std::unique_ptr<BaseAnalyticManager>> backEnds);
    void Dispose() override;

    void EventLevelStart(int level);
    void EventWaveStart(int level, int time, int numberWave);
    void EventCompleteEachWave(int level, int time, int numberWave);
    void EventCompleteEachLevel(int level);
    void EventLevelGameOver(int level);
    void EventLevelRestart(int level);
    void EventLevelRestartAfterGameOver(int level);
    void EventTargetKilled(int level, int time);
    void EventArmedKilled(int level, int time);
    void EventParachutistKilled(int level, int time);
    void EventTargetEscaped(int level, int time);
    void EventParachutistEscaped(int level, int time);
    void EventHelicopterLaunched(int level, int time);
    void EventHelicopterDestroyed(int level, int time);
    void EventExplosiveActivated(int level, int time);
    void EventArenaLevelEnd(int level, int countShootArena, int countShootParachutist);
    void EventMiniGameStarted(int level);
    void EventMiniGameFinished(int level, int time, int countShoot);
    void EventMiniGameEnemyKilled(int level);
    void EventSniperDeath(int level, int time);
    void EventRestartAfterSniperDeath(int level);
    void EventDoubleKill(int level);
    void EventTripleKill(int level);
    void EventRampage(int level);
    // `type` is "boy" or "girl".
    void EventPlayerType(const std::string& type, int level);
    void EventPushExit(int level);

    std::size_t BackEndCount() const { return _analyticManagers ? _analyticManagers->size() : 0; }

private:
    void Send(std::string_view prefix, int level);
    void Send(std::string_view prefix, int level, const EventArgs& args);
    std::vector<std::unique_ptr<BaseAnalyticManager>>& BackEnds(const char* operation);

    // Absent until Initialize; emptied by Dispose.
    std::optional<std::vector<std::unique_ptr<BaseAnalyticManager>>> _analyticManagers;
};

} // namespace Game::Managers::Analytic
