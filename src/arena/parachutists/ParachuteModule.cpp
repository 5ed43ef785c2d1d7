/*
 * Answers ESCAPE_FROM_HELICOPTER by taking the counts of escaped passengers out of the shared
 * model, creating enemies up to a cap and writing back the number created. Initialize subscribes
 * and Dispose unsubscribes, so the two have to be paired. New units join the game manager's
 * Enemies list, which OnUnitDie shortens one unit at a time and Dispose empties. Views lifted
 * above the fog are remembered apart from their units, so they can be reset after the units are
 * released.
 */
#include "arena/parachutists/ParachuteModule.h"

#include "arena/UnitFactory.h"
#include "arena/helicopter/HelicopterController.h"
#include "arena/parachutists/JumpFromHelicopterState.h"
#include "arena/units/EnemyController.h"
#include "arena/units/UnitView.h"
#include "core/timer/Timer.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"

#include <algorithm>
#include <memory>

namespace Game::Modules {

using Config::GameParam;

ParachuteModule::ParachuteModule() = default;

ParachuteModule::~ParachuteModule() = default;

void ParachuteModule::Injections(Injection::Fields& fields) {
    fields.Add(_gameManager);
    fields.Add(_factory);
    fields.Add(_timer);
    fields.Add(_config);
}

void ParachuteModule::Initialize() {
    _gameManager->ESCAPE_FROM_HELICOPTER.Add(
        Core::Action<>::Of<&ParachuteModule::OnEscapeFromHelicopter>(this));
    _gameManager->Model.IsEnemyParachutist = false;
}

void ParachuteModule::OnEscapeFromHelicopter() {
    GameModel& model = _gameManager->Model;
    model.IsEnemyParachutist = true;
    // The counters change meaning here, from passengers who escaped to passengers who jumped, so
    // the old values are copied before the zeroing. With MaxEscaped 3, two tanks and four plain
    // enemies, both tanks and one plain enemy jump, and the counters end at 2 and 1.
    _escapedDefault = model.EnemyEscapedInHelicopterDefault;
    _escapedTank = model.EnemyEscapedInHelicopterTank;
    model.EnemyEscapedInHelicopterDefault = 0;
    model.EnemyEscapedInHelicopterTank = 0;
    _jumpedDefault = 0;
    _jumpedTank = 0;

    // At most MaxEscaped jump, armoured ones first; the first always does.
    const int maxEscaped = static_cast<int>(_config->GetValue(GameParam::MaxEscaped));
    int n = 0;
    for (int i = 0; i < _escapedTank; ++i) {
        CreateParachutist(EnemyType::Tank);
        ++model.EnemyEscapedInHelicopterTank;
        ++_jumpedTank;
        model.SetChanged();
        // Returning, rather than breaking out, also skips the loop below once the armoured ones
        // have filled the cap.
        if (++n >= maxEscaped) return;
    }
    for (int i = 0; i < _escapedDefault; ++i) {
        CreateParachutist(EnemyType::Default);
        ++model.EnemyEscapedInHelicopterDefault;
        ++_jumpedDefault;
        model.SetChanged();
        if (++n >= maxEscaped) return;
    }
}

void ParachuteModule::CreateParachutist(EnemyType type) {
    EnemyController* enemy = _factory->GetEnemy(kEnemy, _gameManager->Helicopter->Position(),
                                                _config->GetValue(GameParam::UnitSizeColliderOnFly), type);
    enemy->View()->SetDrawnAboveFog(true);
    _aboveFog.push_back(enemy->View());
    // Raised before the unit is marked as a parachutist, switched to its jump state or listed in
    // Enemies, so a listener cannot count on any of these yet.
    if (enemy->Type == EnemyType::Tank) _gameManager->FireCreateUnit(enemy);
    enemy->DefinitionEnemyType = EnemyType::Parachutist;
    enemy->SwitchToState(std::make_unique<JumpFromHelicopterState>());
    enemy->UNIT_DIE.Add(Core::Action<UnitController*>::Of<&ParachuteModule::OnUnitDie>(this));
    _gameManager->Enemies.push_back(enemy);
}

void ParachuteModule::Release(UnitController* unit) {
    // Unsubscribed first, so that a UNIT_DIE raised during disposal would not lead back into
    // OnUnitDie and release the unit twice.
    unit->UNIT_DIE.Remove(Core::Action<UnitController*>::Of<&ParachuteModule::OnUnitDie>(this));
    unit->Dispose();
}

void ParachuteModule::OnUnitDie(UnitController* unit) {
    std::vector<UnitController*>& enemies = _gameManager->Enemies;
    // Taken off the list before it is disposed, so Enemies does not keep a pointer to a disposed
    // unit. A unit that is no longer listed is still released.
    if (auto it = std::find(enemies.begin(), enemies.end(), unit); it != enemies.end()) enemies.erase(it);
    Release(unit);
}

void ParachuteModule::Dispose() {
    _gameManager->ESCAPE_FROM_HELICOPTER.Remove(
        Core::Action<>::Of<&ParachuteModule::OnEscapeFromHelicopter>(this));
    _gameManager->Model.IsEnemyParachutist = false;
    std::vector<UnitController*>& enemies = _gameManager->Enemies;
    for (std::size_t i = enemies.size(); i-- > 0;) {
        // Releasing a unit may shorten the list through its listeners; an index beyond the new end
        // is skipped instead of read.
        if (i >= enemies.size()) continue;
        Release(enemies[i]);
    }
    enemies.clear();
    // The pooled views go back to runners of later stages, which the fog hides as usual.
    for (UnitView* view : _aboveFog) view->SetDrawnAboveFog(false);
    _aboveFog.clear();
}

} // namespace Game::Modules
