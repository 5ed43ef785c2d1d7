#pragma once
// Armour for the armoured enemies (type Tank). Every armoured enemy created while the module runs
// (CREATE_UNIT, raised before its first state) is dressed in a helmet and a body armour from the
// view's pools. The first HIT_UNIT on it knocks both off (ArmorSet::Dispose) and, kTimeImmunity
// seconds of real time later, makes it an ordinary enemy, so the bullets module kills it on the next
// hit; hits in between are absorbed. The bullets module does the other half: it stops at HIT_UNIT
// while the enemy is still a Tank.
//
// The module owns the sets it made, one per armoured enemy of its life; knocked-off pieces lie in
// the scene until the module is disposed, which returns every piece to its pool. The arena adds it
// after the bullets module and adds it anew when the helicopter phase starts; the mini-game's
// armour module derives from it.
#include "core/modules/Module.h"
#include "core/timer/TimerDelayer.h"

#include <memory>
#include <vector>

namespace Game {
class ArmorModuleView;
class ArmorSet;
class GameManager;
class UnitController;
} // namespace Game
namespace Game::Core {
class Timer;
}

namespace Game::Modules {

class ArmorModule : public Level::Module<ArmorModuleView> {
public:
    // Seconds of real time between the armour hit and the enemy becoming ordinary.
    static constexpr float kTimeImmunity = 0.1f;
    // Sets a stage starts with room for.
    static constexpr int kReservedSets = 16;

    explicit ArmorModule(ArmorModuleView* view);
    ~ArmorModule() override;

    void Initialize() override;
    void Dispose() override;

    // Every set of this module's life, in creation order.
    const std::vector<std::unique_ptr<ArmorSet>>& ArmorSets() const { return _armorSets; }

protected:
    void Injections(Injection::Fields& fields) override;

private:
    void OnTICK();
    void OnCreateUnit(UnitController* unit);
    void OnHitUnit(UnitController* unit);
    void SetUnitDefault(UnitController* unit);
    void HitArmor(ArmorSet& set);
    void RemoveArmorSet(std::size_t index);

    GameManager* _gameManager = nullptr;
    Core::Timer* _timer = nullptr;

    std::vector<std::unique_ptr<ArmorSet>> _armorSets;
    Utilities::TimerDelayer _timerDelayer;
};

} // namespace Game::Modules
