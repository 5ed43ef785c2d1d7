#pragma once
// The logic half of a unit (the player or an enemy); UnitView is the scene half. The controller
// owns the unit's state machine, its movement along the current leg's path and its life flags.
// What the unit does is decided by its current UnitState; everything else drives it through the
// operations here.
//
// Each unit has a child context of the game context holding the unit itself, so its states are
// injected with their unit (UnitState::_unit) and the shared services.
//
// Lifetime: units come from UnitFactory, which keeps them. Dispose returns the view to its pool and
// leaves the unit to be freed at the end of the frame, so a unit may be disposed from inside its
// own calls (a state's Initialize, a UNIT_DIE handler).
#include "arena/units/UnitState.h"
#include "core/injection/IDisposable.h"
#include "core/injection/Injectable.h"
#include "core/listeners/Event.h"
#include "core/states/StateManager.h"
#include "game/manager/GameEnums.h"
#include "platform/math/Vector3.h"

#include <initializer_list>
#include <memory>
#include <typeindex>

namespace Injection {
class Context;
class Injector;
} // namespace Injection

namespace Game {

class IPath;
class Path;
class UnitFactory;
class UnitView;
class WeaponView;
struct UnitModel;

class UnitController : public Injection::IDisposable, public Injection::Injectable {
public:
    static constexpr float kRotateSpeed = 35.0f;    // degrees a second, parachute look-at
    static constexpr float kAngleOffset = 90.0f;    // path heading to yaw
    static constexpr float kAngleLerpFactor = 5.0f; // a second

    // `context` is the game context the unit's own context starts from.
    UnitController(UnitView* unit, UnitFactory* unitFactory, Injection::Context* context);
    ~UnitController() override;
    UnitController(const UnitController&) = delete;
    UnitController& operator=(const UnitController&) = delete;

    // Raised when a dead unit leaves its falling state; the owner then removes and disposes it.
    Core::Event<UnitController*> UNIT_DIE;

    // The factory's kind (Default or Tank) and the kind the game reports (also Parachutist).
    EnemyType Type = EnemyType::Default;
    EnemyType DefinitionEnemyType = EnemyType::Default;
    bool IsClimb = false;
    float Speed = 0.0f; // world units a second along the path

    // The current leg; every leg starts at distance 0.
    Game::Path* Path() const { return _path.get(); }
    void SetPath(Game::Path path);
    // The next leg, built in the unit's path storage.
    void SetPath(std::initializer_list<Engine::Vector3> points);
    float Distance() const { return _distance; }
    void SetDistance(float distance) { _distance = distance; }

    Engine::Vector3 Position() const;
    void SetPosition(Engine::Vector3 position);
    // Local yaw in degrees; setting writes local Euler angles (0, angle, 0).
    float Angle() const;
    void SetAngle(float angle);

    UnitView* View() const { return _unit; }
    const UnitModel& Model() const;
    Game::WeaponView* WeaponView() const;

    bool IsAlive() const { return _isAlive; }
    bool IsEscaped() const { return _isEscaped; }
    void SetIsEscaped(bool escaped) { _isEscaped = escaped; }
    // Rag-doll: true makes the bodies dynamic with the animator off, false the reverse.
    bool IsPhysic() const;
    void SetIsPhysic(bool physic);

    // The state machine. Type switches reuse one object per type; an instance switch takes the
    // state over until it is left.
    template <class T>
    void SwitchToState() {
        _stateManager->SwitchToState<T>();
        StoreStateName();
    }
    void SwitchToState(std::unique_ptr<UnitState> state);
    void SwitchToState(std::type_index type);
    // Lets SwitchToState(std::type_index) create T.
    template <class T>
    void RegisterState() {
        _stateManager->RegisterState<T>();
    }
    UnitState* CurrentState() const;
    Core::StateManager<UnitState>& StateManager() const { return *_stateManager; }

    void FireUnitDie(UnitController* unit);

    // IsAlive false, then the falling state. Nothing for a unit that is dead already.
    virtual void Die();
    // Leaves the current state without another: the unit stands frozen where it is.
    void Stop();

    // On the path at `distance`, the heading turned towards the path's, the shorter way round.
    void Move(float distance, const IPath& path);
    void MoveWithOutAngel(float distance, const IPath& path);
    // On the path at `distance`, turned towards `toTargetPosition` (the rope climb).
    void MoveLookAt(float distance, const IPath& path, Engine::Vector3 toTargetPosition);
    // The landing parachutist: swaying along x and rolling with the parachute.
    void MoveWithParachuteLookAt(float distance, const IPath& path, Engine::Vector3 toTargetPosition,
                                 float factor, float amplitudeUnit, float amplitudeParachute,
                                 float frequency);

    // The view reset and hidden, the state machine disposed. The kinds then return the view.
    void Dispose() override;

    bool IsDisposed() const { return _disposed; }

protected:
    // For the kinds: the unit is only built by Build(), called at the end of their constructor, so
    // that the unit's context holds it under its full type and their Install runs.
    struct DeferBuild {};
    UnitController(UnitView* unit, UnitFactory* unitFactory, Injection::Context* context, DeferBuild);
    void Build();

    // Adds objects to the unit's own context while it is built.
    virtual void Install(Injection::Context* subContext) {}
    void Injections(Injection::Fields& fields) override {}
    void StoreStateName();

    UnitView* _unit;
    UnitFactory* _unitFactory;
    Injection::Context* _parentContext;
    std::unique_ptr<Injection::Context> _context;
    std::unique_ptr<Injection::Injector> _injector;
    std::unique_ptr<Core::StateManager<UnitState>> _stateManager;
    bool _disposed = false;
    bool _isAlive = true;

private:
    std::unique_ptr<Game::Path> _path;
    float _distance = 0.0f;
    bool _isEscaped = false;
};

} // namespace Game
