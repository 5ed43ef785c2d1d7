#pragma once
// Builds units: takes a character from the level's player or enemy pool, dresses it and wraps it
// in its controller. A shared service of the root context; the wave module, the parachutes and the
// mini-game spawner all build through it, and the menu dresses its preview character with it.
//
// The factory keeps every controller it built. A unit's Dispose returns its view to the pool and
// hands the controller back here, to be freed at the end of the frame: a unit is often disposed
// while a call on it is still running.
#include "arena/units/UnitModel.h"
#include "core/injection/Injectable.h"
#include "game/config/GameParam.h"
#include "game/manager/GameEnums.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace Injection {
class Context;
class Injector;
} // namespace Injection

namespace Game::Config {
class GameConfig;
}

namespace Game::UI {
class GameView;
}

namespace Game {

class EnemyController;
class PlayerController;
class UnitController;
class UnitView;

class UnitFactory : public Injection::Injectable {
public:
    static constexpr Engine::Color kEnemyColor{0.5f, 0.5f, 0.5f, 1.0f};
    // Hair, accessories, body, legs, face.
    static constexpr std::array<int, 5> kEnemyDefault{32, 0, 2, 2, 3};
    static constexpr std::array<int, 5> kEnemyTank{-1, 0, 2, 2, 3};
    static constexpr std::string_view kPlayerLayer = "Player";
    static constexpr std::string_view kUnitLayer = "Unit";

    UnitFactory();
    ~UnitFactory() override;
    UnitFactory(const UnitFactory&) = delete;
    UnitFactory& operator=(const UnitFactory&) = delete;

    // A new enemy of kind Default or Tank at `position`, its hit zones `sizeCollider` times their
    // size, on the "Unit" layer, without a state yet.
    EnemyController* GetEnemy(std::string_view name, Engine::Vector3 position, float sizeCollider,
                              EnemyType type);
    // The player in skin `skin` with the sniper in hand, playing Idle; the caller places it.
    PlayerController* GetPlayer(std::string_view name, Config::GameParam skin);
    // Lets the enemy pool hold `count` views, so a stage's waves copy no template while it runs.
    void ReserveEnemies(int count);
    // The view back into its pool; a view that is back already is ignored.
    void DisposeEnemy(UnitView* unit);
    void DisposePlayer(UnitView* unit);
    // Called by a disposed unit: the factory frees it at the end of the frame.
    void Free(UnitController* unit);
    // Units built and not yet freed.
    int CountUnits() const { return static_cast<int>(_units.size()); }

    // Dresses `unit` in the player skin `skin` (PlayerMenSet or PlayerWomenSet).
    void ApplyPlayerAppearance(UnitView* unit, Config::GameParam skin) const;

    // The player's record from the skin list `skin` of the configuration: body, accessories, hair,
    // legs and item from the list, the colour from its r g b field, face 0. Throws
    // std::invalid_argument naming the parameter when the list is not one.
    static UnitModel PlayerModel(const Config::GameConfig& config, Config::GameParam skin);
    // The same from the list's text; `name` names it in the error.
    static UnitModel PlayerModel(std::string_view list, std::string_view name);
    // An enemy's record of kind Default or Tank holding weapon element `item`.
    static UnitModel EnemyModel(EnemyType type, int item);

protected:
    void Injections(Injection::Fields& fields) override;

private:
    template <class T>
    T* Keep(std::unique_ptr<T> unit);

    Injection::Injector* _injector = nullptr;
    UI::GameView* _view = nullptr;
    Injection::Context* _context = nullptr;
    std::vector<std::unique_ptr<UnitController>> _units;
};

} // namespace Game
