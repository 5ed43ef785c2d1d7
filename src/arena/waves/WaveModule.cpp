/*
 * Releases a level's enemies wave by wave and ends the game after the last one. Initialize queues
 * the waves that hold something and starts the first delay; the game timer's ticks drive that
 * delay, which ends in GenerateWave. Kills and losses in the fog lead to CheckEndWave, which
 * starts the next delay or the final one once no enemy is alive. _releasePending keeps a running
 * delay from being started again. Living enemies are kept in the game manager's list, and Dispose
 * stops the delay and clears that list.
 */
#include "arena/waves/WaveModule.h"

#include "analytics/AnalyticManager.h"
#include "arena/UnitFactory.h"
#include "arena/enemies/EnemyStartMoveLastWaveState.h"
#include "arena/enemies/EnemyStartMoveState.h"
#include "arena/fog/FogController.h"
#include "arena/units/EnemyController.h"
#include "arena/units/PlayerController.h"
#include "combat/props/ItemView.h"
#include "core/timer/Timer.h"
#include "core/utilities/ExtensionMethods.h"
#include "core/utilities/MathUtil.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "platform/base/Assert.h"
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Game::Modules {

WaveModule::WaveModule() = default;

WaveModule::~WaveModule() = default;

// These pointers are used without checks, so injection has to be done before Initialize.
void WaveModule::Injections(Injection::Fields& fields) {
    fields.Add(_gameManager);
    fields.Add(_factory);
    fields.Add(_config);
    fields.Add(_timer);
    fields.Add(_analyticManager);
}

// Armoured enemies keep a wave too: a wave of only armoured runners without a delay would
// otherwise be lost.
bool WaveModule::IsEmpty(const Wave& wave) {
    // A delay alone also keeps a wave, which then acts as a pause: with a delay of 5 and all
    // counts 0, nobody appears after 5 and GenerateWave moves straight on.
    return wave.CountOnWave <= 0 && wave.CountArmorInWave <= 0 && wave.SpawnDelay <= 0.0f &&
           wave.CountCoverBillBoards <= 0 && wave.CountCoverCardBoxes <= 0 && wave.CountCoverBarrels <= 0;
}

void WaveModule::Initialize() {
    const Config::Level& level = _gameManager->Model.Level;
    _waves.clear();
    for (const Wave* wave : {&level.Wave1, &level.Wave2, &level.Wave3})
        if (!IsEmpty(*wave)) _waves.push_back(*wave);
    _gameManager->IsNextWave = !_waves.empty();
    // A level without waves ends at once, before anything is reserved, scheduled or subscribed.
    if (_waves.empty()) {
        _gameManager->FireEndGame();
        return;
    }
    // Bodies lie and escapers climb while the next wave comes out, so a stage can have all its
    // enemies out at once.
    int enemies = 0;
    // The sum runs over all waves and does not take the largest: waves of 6 and 8 enemies reserve
    // 14.
    for (const Wave& wave : _waves)
        enemies += wave.CountOnWave + wave.CountArmorInWave + wave.CountCoverBillBoards +
                   wave.CountCoverCardBoxes + wave.CountCoverBarrels;
    _factory->ReserveEnemies(enemies);
    ScheduleRelease(_waves.front().SpawnDelay);
    SubscribeEndWave(true);
    // The delayer advances only through this tick; without it no wave would be released and the
    // final delay would not run out.
    _timer->TICK.Add(Core::Action<>::Of<&WaveModule::OnTICK>(this));
}

void WaveModule::SubscribeEndWave(bool subscribe) {
    // Makes repeated calls harmless: the handlers are not added twice, and Dispose may unsubscribe
    // after CheckEndWave already has.
    if (subscribe == _endWaveSubscribed) return;
    _endWaveSubscribed = subscribe;
    auto killed =
        Core::Action<Engine::Vector3, Engine::Vector3, Engine::Transform*>::Of<&WaveModule::OnUnitKilled>(
            this);
    auto inFog =
        Core::Action<Engine::Vector3, Engine::Vector3, Engine::Transform*>::Of<&WaveModule::OnUnitInFog>(
            this);
    if (subscribe) {
        _gameManager->UNIT_KILLED.Add(killed);
        _gameManager->UNIT_IN_FOG.Add(inFog);
    } else {
        _gameManager->UNIT_KILLED.Remove(killed);
        _gameManager->UNIT_IN_FOG.Remove(inFog);
    }
}

void WaveModule::OnTICK() {
    _timerDelayer.Tick();
}

void WaveModule::ScheduleRelease(float delay) {
    // Stays set until GenerateWave begins, so that CheckEndWave can tell that a delay is already
    // running.
    _releasePending = true;
    _timerDelayer.DelayAction(delay, Core::Action<>::Of<&WaveModule::GenerateWave>(this));
}

void WaveModule::GenerateWave() {
    _releasePending = false;
    if (_waves.empty()) return;
    // A copy, so the wave's values hold through the spawning whatever happens to the queue.
    const Wave wave = _waves.front();
    const GameModel& model = _gameManager->Model;
    // The index is reported one higher, so 0 becomes level 1, and the arena time loses its
    // fraction: 12.9 becomes 12.
    const int level = model.LevelIndex + 1;
    const int time = static_cast<int>(model.GetArenaTime());
    if (wave.NumberWave != 1) _analyticManager->EventCompleteEachWave(level, time, wave.NumberWave);
    _analyticManager->EventWaveStart(level, time, wave.NumberWave);

    // The lists are rebuilt for each wave, so a prop used by an earlier wave can be chosen again
    // while it is still among the near items.
    _billBoardViews.clear();
    _boxViews.clear();
    _barrelViews.clear();
    for (ItemView* item : _gameManager->NearItems) {
        switch (item->ItemType()) {
        case ItemType::ExplosionBarrel:
            _barrelViews.push_back(item);
            break;
        case ItemType::BillBoard:
            _billBoardViews.push_back(item);
            break;
        // Dumpsters are the props behind the wave's CountCoverCardBoxes.
        case ItemType::Dumpster:
            _boxViews.push_back(item);
            break;
        default:
            break;
        }
    }

    // Shared by plain and armoured runners, so both kinds keep their distance from each other.
    // Cover enemies are neither checked against it nor added to it.
    std::vector<Engine::Vector3> positions;
    for (int i = 0; i < wave.CountOnWave; ++i) CreateRunner(wave, &positions, EnemyType::Default);
    for (int i = 0; i < wave.CountArmorInWave; ++i) CreateRunner(wave, &positions, EnemyType::Tank);
    for (int i = 0; i < wave.CountCoverBillBoards; ++i) CreateCoverEnemy(wave, _billBoardViews);
    for (int i = 0; i < wave.CountCoverCardBoxes; ++i) CreateCoverEnemy(wave, _boxViews);
    for (int i = 0; i < wave.CountCoverBarrels; ++i) CreateCoverEnemy(wave, _barrelViews);

    // Removed before CheckEndWave runs, because that reads the front of the queue as the next wave
    // and would otherwise schedule this one again.
    _waves.pop_front();
    _gameManager->IsNextWave = !_waves.empty();
    // A wave that brought nobody out causes no kill that could move things on, so the check is
    // made here.
    if (_gameManager->CountAliveEnemies() == 0) CheckEndWave();
}

Engine::Vector3 WaveModule::SpawnCandidate(float degree) const {
    const Engine::Vector3 centre = _gameManager->Fog->GetPositionWithUnitHeight(0.0f);
    const float radius = _gameManager->Fog->FogRadius() + kOffsetInFog;
    // The player's angle is subtracted, so the spawn arc turns along with the player. Theta runs
    // from +x towards +z: 0 degrees lies at centre.x + radius, 90 degrees at centre.z + radius.
    const float theta = (degree - kDegreeOffset - _gameManager->Player->Angle()) * Engine::kDeg2Rad;
    return {centre.x + radius * std::cos(theta), centre.y, centre.z + radius * std::sin(theta)};
}

Engine::Vector3 WaveModule::CreateRunner(const Wave& wave, std::vector<Engine::Vector3>* positions,
                                         EnemyType type) {
    const float spread = _config->GetValue(Config::GameParam::DegreeOnWaveModule);
    float degree = 0.0f;
    Engine::Vector3 candidate;
    // The first runner takes its first candidate, as there is nobody to keep away from. When all
    // tries fail, the last candidate is used although it is too close, so the wave keeps its full
    // number. degree always belongs to the candidate used, and the start state receives it.
    for (int tries = 1; tries <= kTryToSetPosition; ++tries) {
        degree = ::Utilities::MathUtil::RandomSystem(-spread, spread);
        candidate = SpawnCandidate(degree);
        if (positions == nullptr || positions->empty()) break;
        const bool tooClose = std::any_of(positions->begin(), positions->end(), [&](Engine::Vector3 listed) {
            return Engine::Vector3::Distance(listed, candidate) <= kDistanceToSpawn;
        });
        if (!tooClose) break;
    }

    EnemyController* enemy = _factory->GetEnemy(
        kEnemy, candidate, _config->GetValue(Config::GameParam::UnitSizeColliderOnFloor), type);
    enemy->DefinitionEnemyType = type;
    enemy->Speed = wave.Speed;
    // The armour module dresses it before its first state.
    if (enemy->Type == EnemyType::Tank) _gameManager->FireCreateUnit(enemy);
    enemy->SwitchToState(std::make_unique<EnemyStartMoveState>(degree));
    AddEnemy(enemy);
    if (positions != nullptr) positions->push_back(candidate);
    return candidate;
}

void WaveModule::CreateCoverEnemy(const Wave& wave, std::vector<ItemView*>& items) {
    // When the props of this kind run out, a plain runner comes instead and the count still holds:
    // three barrel enemies with two barrels give two in cover and one runner.
    if (items.empty()) {
        CreateRunner(wave, nullptr, EnemyType::Default);
        return;
    }
    const float spread = _config->GetValue(Config::GameParam::DegreeOnWaveModule);
    const Engine::Vector3 candidate = SpawnCandidate(::Utilities::MathUtil::RandomSystem(-spread, spread));
    EnemyController* enemy = _factory->GetEnemy(
        kEnemy, candidate, _config->GetValue(Config::GameParam::UnitSizeColliderOnFloor), EnemyType::Default);
    enemy->DefinitionEnemyType = EnemyType::Default;
    enemy->Speed = wave.Speed;

    // The item is copied out before the erase, which would invalidate a pointer into the list.
    // Erasing it keeps two enemies of one wave from getting the same prop.
    ItemView* item = *Utilities::ExtensionMethods::GetRandom(items);
    items.erase(std::find(items.begin(), items.end(), item));
    enemy->SwitchToState(std::make_unique<EnemyStartMoveLastWaveState>(item));
    AddEnemy(enemy);
}

void WaveModule::AddEnemy(UnitController* enemy) {
    // This handler is what takes the enemy off the list and disposes it; OnUnitDie and Dispose
    // both detach it again.
    enemy->UNIT_DIE.Add(Core::Action<UnitController*>::Of<&WaveModule::OnUnitDie>(this));
    _gameManager->Enemies.push_back(enemy);
}

void WaveModule::OnUnitKilled(Engine::Vector3, Engine::Vector3, Engine::Transform*) {
    CheckEndWave();
}

void WaveModule::OnUnitInFog(Engine::Vector3, Engine::Vector3, Engine::Transform*) {
    CheckEndWave();
}

void WaveModule::CheckEndWave() {
    if (_gameManager->CountAliveEnemies() > 0) return;
    if (_waves.empty()) {
        // Unsubscribed first, so that later events during the closing delay cannot start a second
        // ending.
        SubscribeEndWave(false);
        _releasePending = true;
        // The ending runs on the same delayer as the waves, so it still needs the tick, and
        // Dispose cancels it as well.
        _timerDelayer.DelayAction(kDelayEndWave, Core::Action<>::Of<&GameManager::FireEndGame>(_gameManager));
        const GameModel& model = _gameManager->Model;
        _analyticManager->EventCompleteEachWave(model.LevelIndex + 1, static_cast<int>(model.GetArenaTime()),
                                                3);
        return;
    }
    // The delay counts from the moment the field was cleared: a later check while the field is
    // still empty (the escaped enemy reaching the helicopter, a kill in the fog) leaves it running.
    if (_releasePending) return;
    _timerDelayer.Reset();
    ScheduleRelease(_waves.front().SpawnDelay);
}

void WaveModule::OnUnitDie(UnitController* unit) {
    // The handler and the list entry go before Dispose, so the list does not keep a disposed unit.
    // Moving on to the next wave is left to the killed and fog events.
    unit->UNIT_DIE.Remove(Core::Action<UnitController*>::Of<&WaveModule::OnUnitDie>(this));
    std::vector<UnitController*>& enemies = _gameManager->Enemies;
    if (auto it = std::find(enemies.begin(), enemies.end(), unit); it != enemies.end()) enemies.erase(it);
    unit->Dispose();
}

void WaveModule::Dispose() {
    // Stopped first, so neither a wave nor the end of the game can fire during the teardown.
    _timerDelayer.Dispose();
    _releasePending = false;
    SubscribeEndWave(false);
    _timer->TICK.Remove(Core::Action<>::Of<&WaveModule::OnTICK>(this));
    std::vector<UnitController*>& enemies = _gameManager->Enemies;
    // From the last to the first: disposing a unit may change the list.
    for (std::size_t i = enemies.size(); i-- > 0;) {
        // If disposing one unit removed several entries, the index may now lie past the end; it
        // then counts down until it is valid again.
        if (i >= enemies.size()) continue;
        UnitController* enemy = enemies[i];
        // Detached before Dispose, so that a death reported during it does not come back through
        // OnUnitDie and dispose the unit twice.
        enemy->UNIT_DIE.Remove(Core::Action<UnitController*>::Of<&WaveModule::OnUnitDie>(this));
        enemy->Dispose();
    }
    enemies.clear();
}

} // namespace Game::Modules
