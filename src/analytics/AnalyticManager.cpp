/*
 * Each Event method here pairs a fixed name prefix with the level and, for some events, a short
 * list of text values, then hands them to one of the two Send overloads. Send builds the full name
 * once and passes it to the back-ends through BackEnds, which is the gate that checks that
 * Initialize has run. The optional list is the only state: absent before Initialize, filled while
 * running, present but empty after Dispose. That difference is what lets late events pass quietly
 * while early ones fail the check.
 */
#include "analytics/AnalyticManager.h"

#include "analytics/EmptyAnalyticManager.h"
#include "analytics/ProductAnalyticManager.h"
#include "analytics/SessionRecordingAnalyticManager.h"
#include "platform/base/Assert.h"

namespace Game::Managers::Analytic {
namespace {

// Joins prefix and number with nothing between them, so the prefix has to bring its own trailing
// underscore: "wave_start_" and 3 give "wave_start_3".
std::string Name(std::string_view prefix, int level) {
    return std::string(prefix) + std::to_string(level);
}

} // namespace

AnalyticManager::AnalyticManager() = default;

// Destroys the back-ends without calling their Dispose; an owner that wants that step calls
// Dispose first.
AnalyticManager::~AnalyticManager() = default;

// List order is also send order, so session recording gets each event before product analytics.
// Both read the current data directory while initialising, so one has to be current by now.
void AnalyticManager::Initialize() {
    std::vector<std::unique_ptr<BaseAnalyticManager>> backEnds;
    backEnds.push_back(std::make_unique<EmptyAnalyticManager>());
    backEnds.push_back(std::make_unique<SessionRecordingAnalyticManager>());
    backEnds.push_back(std::make_unique<ProductAnalyticManager>());
    backEnds.push_back(std::make_unique<EmptyAnalyticManager>());
    Initialize(std::move(backEnds));
}

// The list is stored before any back-end starts. If one throws, the full list stays in place and
// the back-ends after it remain uninitialised.
void AnalyticManager::Initialize(std::vector<std::unique_ptr<BaseAnalyticManager>> backEnds) {
    _analyticManagers = std::move(backEnds);
    for (auto& backEnd : *_analyticManagers) backEnd->Initialize();
}

// Does nothing before Initialize, and a second call finds an empty list.
void AnalyticManager::Dispose() {
    if (!_analyticManagers) return;
    for (auto& backEnd : *_analyticManagers) backEnd->Dispose();
    // Clears the vector but not the optional: BackEnds still finds a value, so a later event loops
    // over nothing instead of failing.
    _analyticManagers->clear();
}

// `operation` is the message for the failed check, so it should tell what the caller was trying to
// do.
std::vector<std::unique_ptr<BaseAnalyticManager>>& AnalyticManager::BackEnds(const char* operation) {
    Engine::Ensure(_analyticManagers.has_value(), operation);
    return *_analyticManagers;
}

void AnalyticManager::Send(std::string_view prefix, int level) {
    const std::string name = Name(prefix, level);
    for (auto& backEnd : BackEnds("AnalyticManager: an event was sent before Initialize()"))
        backEnd->LogEvent(name);
}

// Hands the same argument list to each back-end, which decides for itself how to split or pack the
// pairs.
void AnalyticManager::Send(std::string_view prefix, int level, const EventArgs& args) {
    const std::string name = Name(prefix, level);
    for (auto& backEnd : BackEnds("AnalyticManager: an event was sent before Initialize()"))
        backEnd->LogEvent(name, args);
}

namespace {
// EventArgs holds only strings, so numbers travel as decimal text: 12 becomes "12".
std::string Text(int value) {
    return std::to_string(value);
}
} // namespace

void AnalyticManager::EventLevelStart(int level) {
    Send("level_start_", level);
}
// For example, level 3, time 12 and wave 2 give "wave_start_3" with time=12 and wave=2, in that
// order.
void AnalyticManager::EventWaveStart(int level, int time, int numberWave) {
    Send("wave_start_", level, {{"time", Text(time)}, {"wave", Text(numberWave)}});
}
void AnalyticManager::EventCompleteEachWave(int level, int time, int numberWave) {
    Send("completed_each_wave_", level, {{"time", Text(time)}, {"wave", Text(numberWave)}});
}
void AnalyticManager::EventCompleteEachLevel(int level) {
    Send("completed_each_level_", level);
}
void AnalyticManager::EventLevelGameOver(int level) {
    Send("level_game_over_", level);
}
void AnalyticManager::EventLevelRestart(int level) {
    Send("level_restart_", level);
}
void AnalyticManager::EventLevelRestartAfterGameOver(int level) {
    Send("level_restart_after_game_over_", level);
}
void AnalyticManager::EventTargetKilled(int level, int time) {
    Send("target_killed_", level, {{"time", Text(time)}});
}
void AnalyticManager::EventArmedKilled(int level, int time) {
    Send("armed_killed_", level, {{"time", Text(time)}});
}
void AnalyticManager::EventParachutistKilled(int level, int time) {
    Send("parachutist_killed_", level, {{"time", Text(time)}});
}
void AnalyticManager::EventTargetEscaped(int level, int time) {
    Send("target_escaped_", level, {{"time", Text(time)}});
}
void AnalyticManager::EventParachutistEscaped(int level, int time) {
    Send("parachutist_escaped_", level, {{"time", Text(time)}});
}
void AnalyticManager::EventHelicopterLaunched(int level, int time) {
    Send("helicopter_launched_", level, {{"time", Text(time)}});
}
void AnalyticManager::EventHelicopterDestroyed(int level, int time) {
    Send("helicopter_destroyed_", level, {{"time", Text(time)}});
}
void AnalyticManager::EventExplosiveActivated(int level, int time) {
    Send("explosive_activated_", level, {{"time", Text(time)}});
}
// Carries no time, only the two hit counts, under keys that differ from the mini-game's own count
// key.
void AnalyticManager::EventArenaLevelEnd(int level, int countShootArena, int countShootParachutist) {
    Send("arena_level_end_", level,
         {{"count_shoot_arena", Text(countShootArena)},
          {"count_shoot_parachutist", Text(countShootParachutist)}});
}
void AnalyticManager::EventMiniGameStarted(int level) {
    Send("mini_game_started_", level);
}
void AnalyticManager::EventMiniGameFinished(int level, int time, int countShoot) {
    Send("mini_game_finished_", level, {{"time", Text(time)}, {"count_shoot_mini_game", Text(countShoot)}});
}
void AnalyticManager::EventMiniGameEnemyKilled(int level) {
    Send("mini_game_enemy_killed_", level);
}
void AnalyticManager::EventSniperDeath(int level, int time) {
    Send("sniper_death_", level, {{"time", Text(time)}});
}
void AnalyticManager::EventRestartAfterSniperDeath(int level) {
    Send("restart_after_sniper_death_", level);
}
void AnalyticManager::EventDoubleKill(int level) {
    Send("double_kill_", level);
}
void AnalyticManager::EventTripleKill(int level) {
    Send("triple_kill_", level);
}
void AnalyticManager::EventRampage(int level) {
    Send("rampage_", level);
}
// The type goes out unchanged as a value and is not checked here; only the level becomes part of
// the name.
void AnalyticManager::EventPlayerType(const std::string& type, int level) {
    Send("push_button_start_", level, {{"player_type", type}});
}
void AnalyticManager::EventPushExit(int level) {
    Send("push_button_exit_", level);
}

} // namespace Game::Managers::Analytic
