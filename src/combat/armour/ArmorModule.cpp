#include "combat/armour/ArmorModule.h"

#include "arena/units/UnitController.h"
#include "arena/units/UnitView.h"
#include "combat/armour/ArmorModuleView.h"
#include "combat/armour/ArmorSet.h"
#include "combat/armour/ArmorView.h"
#include "core/pool/ComponentPoolFactory.h"
#include "core/timer/Timer.h"
#include "game/manager/GameManager.h"
#include "platform/base/Assert.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Clock.h"

#include <algorithm>

namespace Game::Modules {

using Core::Action;

ArmorModule::ArmorModule(ArmorModuleView* view) : Module(view) {}

ArmorModule::~ArmorModule() = default;

void ArmorModule::Injections(Injection::Fields& fields) {
    fields.Add(_gameManager);
    fields.Add(_timer);
}

void ArmorModule::Initialize() {
    _timerDelayer.Reset();
    _armorSets.reserve(kReservedSets);
    _gameManager->CREATE_UNIT.Add(Action<UnitController*>::Of<&ArmorModule::OnCreateUnit>(this));
    _gameManager->HIT_UNIT.Add(Action<UnitController*>::Of<&ArmorModule::OnHitUnit>(this));
    _timer->TICK.Add(Action<>::Of<&ArmorModule::OnTICK>(this));
}

void ArmorModule::Dispose() {
    _gameManager->CREATE_UNIT.Remove(Action<UnitController*>::Of<&ArmorModule::OnCreateUnit>(this));
    _gameManager->HIT_UNIT.Remove(Action<UnitController*>::Of<&ArmorModule::OnHitUnit>(this));
    for (std::size_t i = _armorSets.size(); i-- > 0;) RemoveArmorSet(i);
    _armorSets.clear();
    _timerDelayer.Dispose();
    _timer->TICK.Remove(Action<>::Of<&ArmorModule::OnTICK>(this));
}

void ArmorModule::OnTICK() {
    _timerDelayer.Tick();
    // A wearer that left the play still dressed (it escaped into the helicopter, its view went back
    // to the enemy pool) takes its armour out of sight with it: the pieces come back to their pools
    // before its view dresses another enemy. A worn piece rides on its wearer's view, so it is out of
    // the hierarchy exactly when that view is.
    for (std::size_t i = _armorSets.size(); i-- > 0;) {
        const ArmorSet& set = *_armorSets[i];
        if (set.Unit != nullptr && !set.Helmet->GetGameObject().ActiveInHierarchy()) RemoveArmorSet(i);
    }
}

void ArmorModule::OnCreateUnit(UnitController* unit) {
    UI::Pool::ComponentPoolFactory* helmets = _view->HelmetFactory();
    UI::Pool::ComponentPoolFactory* bodyArmors = _view->BodyArmorFactory();
    auto* helmet = helmets->Get<HelmetView>();
    auto* bodyArmor = bodyArmors->Get<BodyArmorView>();
    Engine::Ensure(
        helmet != nullptr && bodyArmor != nullptr,
        "ArmorModule::OnCreateUnit(): the armour pools' templates carry no HelmetView or BodyArmorView");

    const auto [helmetPlace, bodyArmorPlace] = unit->View()->GetArmorPlace();
    helmet->SetParent(helmetPlace);
    bodyArmor->SetParent(bodyArmorPlace);
    helmet->Pool = helmets->Content();
    bodyArmor->Pool = bodyArmors->Content();
    _armorSets.push_back(std::make_unique<ArmorSet>(unit, helmet, bodyArmor));
}

void ArmorModule::OnHitUnit(UnitController* unit) {
    auto it = std::find_if(_armorSets.begin(), _armorSets.end(),
                           [unit](const std::unique_ptr<ArmorSet>& set) { return set->Unit == unit; });
    if (it == _armorSets.end()) return;
    const float delay = Engine::Clock::Current().TimeScale() * kTimeImmunity;
    _timerDelayer.DelayAction(delay, Action<UnitController*>::Of<&ArmorModule::SetUnitDefault>(this), unit);
    HitArmor(**it);
}

void ArmorModule::SetUnitDefault(UnitController* unit) {
    // The unit may have left the play in the meantime (escaped and freed); only a listed enemy is
    // still the one that was hit.
    const std::vector<UnitController*>& enemies = _gameManager->Enemies;
    if (std::find(enemies.begin(), enemies.end(), unit) == enemies.end()) return;
    unit->Type = EnemyType::Default;
}

void ArmorModule::HitArmor(ArmorSet& set) {
    set.Helmet->SetParent(_view->HelmetFactory()->Content());
    set.BodyArmor->SetParent(_view->BodyArmorFactory()->Content());
    set.Dispose();
}

void ArmorModule::RemoveArmorSet(std::size_t index) {
    std::unique_ptr<ArmorSet>& set = _armorSets[index];
    set->Dispose();
    set->Helmet->SetParent(_view->HelmetFactory()->Content());
    set->BodyArmor->SetParent(_view->BodyArmorFactory()->Content());
    _view->HelmetFactory()->Release(set->Helmet);
    _view->BodyArmorFactory()->Release(set->BodyArmor);
    _armorSets.erase(_armorSets.begin() + static_cast<std::ptrdiff_t>(index));
}

} // namespace Game::Modules
