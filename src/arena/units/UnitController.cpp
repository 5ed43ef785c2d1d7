/*
 * Builds a unit around a view, runs its state machine and moves it along paths. Build creates the
 * unit's context and injector first and the state manager last, since the manager is injected from
 * them. State switches go through the manager and then copy the resulting state's name to the
 * view. The Move methods only place and turn the view for a given distance; they neither advance
 * nor store _distance. Dispose resets the view before it shuts the state machine down.
 */
#include "arena/units/UnitController.h"

#include "arena/UnitFactory.h"
#include "arena/enemies/UnitFallUndergroundState.h"
#include "arena/paths/IPath.h"
#include "arena/paths/Path.h"
#include "arena/units/UnitView.h"
#include "core/injection/Context.h"
#include "core/injection/Injector.h"
#include "platform/base/Assert.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"

#include <cmath>

namespace Game {

// Build runs in this class's constructor, where a virtual call reaches only this class's Install.
// Derived classes therefore use the DeferBuild constructor and call Build themselves.
UnitController::UnitController(UnitView* unit, UnitFactory* unitFactory, Injection::Context* context)
    : UnitController(unit, unitFactory, context, DeferBuild{}) {
    Build();
}

UnitController::UnitController(UnitView* unit, UnitFactory* unitFactory, Injection::Context* context,
                               DeferBuild)
    : _unit(unit), _unitFactory(unitFactory), _parentContext(context) {
    Engine::Ensure(unit != nullptr, "UnitController(): no view");
    Engine::Ensure(context != nullptr, "UnitController(): no context");
}

UnitController::~UnitController() = default;

void UnitController::Build() {
    // A second Build would replace the context and state manager that existing states depend on.
    Engine::Ensure(_stateManager == nullptr, "UnitController::Build(): the unit is built already");
    _context = std::make_unique<Injection::Context>(_parentContext);
    // The unit's states and parts are the same types for every unit: their field lists are worked
    // out once, by the game's injector.
    _injector = _parentContext->Has<Injection::Injector>()
                    ? std::make_unique<Injection::Injector>(_context.get(),
                                                            *_parentContext->Get<Injection::Injector>())
                    : std::make_unique<Injection::Injector>(_context.get());
    _context->Install(this);
    _context->InstallByType<UnitController>(this);
    _context->Install(_injector.get());
    // The hook sees a context that already holds the unit and the injector, but _stateManager is
    // still null, so an override must not switch states.
    Install(_context.get());
    _stateManager = std::make_unique<Core::StateManager<UnitState>>();
    _injector->Inject(_stateManager.get());
    _isAlive = true;
    _isEscaped = false;
    IsClimb = false;
    // Starts with the animator on and the rag-doll bodies off. This calls the view, so the view
    // must be usable by the time the unit is built.
    SetIsPhysic(false);
}

// Replaces the path object, so a pointer taken earlier from Path() no longer holds; the overload
// below keeps the object once one exists. Neither touches _distance.
void UnitController::SetPath(Game::Path path) {
    _path = std::make_unique<Game::Path>(std::move(path));
}

void UnitController::SetPath(std::initializer_list<Engine::Vector3> points) {
    if (_path)
        _path->Rebuild(points);
    else
        _path = std::make_unique<Game::Path>(std::vector<Engine::Vector3>(points));
}

Engine::Vector3 UnitController::Position() const {
    return _unit->GetTransform().Position();
}

void UnitController::SetPosition(Engine::Vector3 position) {
    _unit->GetTransform().SetPosition(position);
}

float UnitController::Angle() const {
    return _unit->GetTransform().LocalEulerAngles().y;
}

void UnitController::SetAngle(float angle) {
    _unit->GetTransform().SetLocalEulerAngles({0.0f, angle, 0.0f});
}

const UnitModel& UnitController::Model() const {
    return _unit->Model();
}

Game::WeaponView* UnitController::WeaponView() const {
    return _unit->Weapon();
}

bool UnitController::IsPhysic() const {
    return _unit->GetPhysicRigidBodies();
}

// The animator and the physics bodies are switched as opposites, so the two do not both drive the
// bones.
void UnitController::SetIsPhysic(bool physic) {
    _unit->SetActiveAnimator(!physic);
    _unit->SetPhysicRigidBodies(physic);
}

void UnitController::SwitchToState(std::unique_ptr<UnitState> state) {
    Engine::Ensure(state != nullptr, "UnitController::SwitchToState(): the state is null");
    // Entering a state can itself switch again or dispose the unit, so the name is read back
    // afterwards instead of being taken from the argument.
    _stateManager->SwitchToState(std::move(state));
    StoreStateName();
}

void UnitController::SwitchToState(std::type_index type) {
    _stateManager->SwitchToState(type);
    StoreStateName();
}

// Null before Build has created the manager.
UnitState* UnitController::CurrentState() const {
    return _stateManager ? _stateManager->Current() : nullptr;
}

void UnitController::StoreStateName() {
    // The switch may have ended in another state, or in the unit's disposal (an escape).
    UnitState* current = CurrentState();
    _unit->SetCurrentState(current != nullptr && !_disposed ? current->TypeName() : std::string());
}

void UnitController::FireUnitDie(UnitController* unit) {
    UNIT_DIE.Invoke(unit);
}

void UnitController::Die() {
    // A second death would leave the falling state and raise UNIT_DIE while the unit still falls.
    if (!_isAlive || _disposed) return;
    // Cleared before the switch, so code run while the falling state is entered already sees a
    // dead unit, and a nested Die returns at the check above.
    _isAlive = false;
    SwitchToState<UnitFallUndergroundState>();
}

void UnitController::Stop() {
    // Clears the view's state name first; _isAlive and _disposed are untouched, so the unit can
    // still be disposed later.
    _unit->SetCurrentState({});
    _stateManager->Dispose();
}

void UnitController::Move(float distance, const IPath& path) {
    SetPosition(path.GetPosition(distance));
    // Path headings and yaw run in opposite directions, a quarter turn apart: a heading of 80
    // gives a yaw of 10.
    const float target = kAngleOffset - path.GetAngle(distance);
    const float current = Angle();
    // Brings the turn into the range above -180 up to 180. From 350 to 10 the difference is -340,
    // which becomes 20, so the unit turns 20 degrees on through 360 and not 340 back.
    float delta = std::fmod(target - current, 360.0f);
    if (delta < 0.0f) delta += 360.0f;
    if (delta > 180.0f) delta -= 360.0f;
    // The share of the remaining turn made this frame. At 0.02 s it is 0.1, so a 20 degree turn
    // moves 2 degrees; from 0.2 s on it is clamped to 1 and the turn finishes without
    // overshooting.
    const float step = Engine::Mathf::Clamp01(Engine::Clock::Current().DeltaTime() * kAngleLerpFactor);
    SetAngle(current + delta * step);
}

void UnitController::MoveWithOutAngel(float distance, const IPath& path) {
    SetPosition(path.GetPosition(distance));
}

void UnitController::MoveLookAt(float distance, const IPath& path, Engine::Vector3 toTargetPosition) {
    // Moved first, so the direction to the target is measured from the new position.
    SetPosition(path.GetPosition(distance));
    Engine::Transform& transform = _unit->GetTransform();
    const Engine::Quaternion wanted =
        Engine::Quaternion::LookRotation(toTargetPosition - transform.Position());
    // The game's elapsed time, not the frame's: after the first seconds the climber faces the
    // target at once.
    const float maxDegrees = Engine::Clock::Current().Time();
    transform.SetRotation(Engine::Quaternion::RotateTowards(transform.Rotation(), wanted, maxDegrees));
}

void UnitController::MoveWithParachuteLookAt(float distance, const IPath& path,
                                             Engine::Vector3 toTargetPosition, float factor,
                                             float amplitudeUnit, float amplitudeParachute, float frequency) {
    // One sine wave per `frequency` units of `factor`, so it acts as a period and must not be
    // zero. With factor 1 and frequency 4 the phase is a quarter and sway is 1, the full swing to
    // one side.
    const float sway = std::sin(2.0f * Engine::kPi * std::fmod(factor, frequency) / frequency);
    SetPosition(path.GetPosition(distance) + Engine::Vector3(sway * amplitudeUnit, 0.0f, 0.0f));
    Engine::Transform& transform = _unit->GetTransform();
    const Engine::Quaternion wanted =
        Engine::Quaternion::LookRotation(toTargetPosition - transform.Position());
    // Limits the turn by frame time: at 0.02 s it is at most 0.7 degrees.
    const float maxDegrees = kRotateSpeed * Engine::Clock::Current().DeltaTime();
    transform.SetRotation(Engine::Quaternion::RotateTowards(transform.Rotation(), wanted, maxDegrees));
    Engine::Vector3 euler = transform.EulerAngles();
    // The roll is set outright, not added, so it follows the same wave as the sideways shift and
    // does not build up from frame to frame.
    euler.z = sway * amplitudeParachute;
    transform.SetEulerAngles(euler);
}

void UnitController::Dispose() {
    // Disposing the state machine runs the current state's Dispose, and the falling state raises
    // UNIT_DIE from there: a handler that disposes this unit again finds it disposed.
    if (_disposed) return;
    // Set before any other work, so a nested Dispose or Die returns at once and StoreStateName
    // writes an empty name from here on.
    _disposed = true;
    Engine::GameObject& object = _unit->GetGameObject();
    object.SetActive(false);
    Engine::Transform& transform = _unit->GetTransform();
    // World position and rotation are cleared so that the view's next user does not inherit this
    // unit's place.
    transform.SetPosition(Engine::Vector3::Zero());
    transform.SetRotation(Engine::Quaternion::Identity());
    _unit->SetPhysicRigidBodies(false);
    _unit->SetActiveColliders(true);
    _unit->SetActiveAnimator(true);
    _unit->SetCurrentState({});
    // The manager is disposed but not deleted, since this call may have come from one of its own
    // states. Handlers run from here find the view already hidden and moved to the origin.
    _stateManager->Dispose();
    _unit->SetStartPose();
}

} // namespace Game
