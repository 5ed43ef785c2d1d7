/*
 * Hangs a pooled mark over the target of each UNIT_START_MOVE, moves it with the target on each
 * tick, and gives it back once its time has passed or UNIT_KILLED or UNIT_IN_FOG names that
 * target. _icons lists the marks taken from the pool, and both ways of removal end in
 * RemoveIcon(mark), which unlists and releases one. Initialize subscribes through the injected
 * fields, so they must be filled before it runs.
 */
#include "guidance/ExclamationMarkModule.h"

#include "arena/units/PlayerController.h"
#include "core/listeners/Action.h"
#include "core/timer/Timer.h"
#include "game/manager/GameManager.h"
#include "guidance/ExclamationMarkModuleView.h"
#include "guidance/ExclamationMarkView.h"
#include "platform/time/Clock.h"

#include <algorithm>

namespace Game::Modules {

using Core::Action;
using KillAction = Action<Engine::Vector3, Engine::Vector3, Engine::Transform*>;

ExclamationMarkModule::ExclamationMarkModule(ExclamationMarkModuleView* view) : Module(view) {}

ExclamationMarkModule::~ExclamationMarkModule() = default;

void ExclamationMarkModule::Injections(Injection::Fields& fields) {
    fields.Add(_timer);
    fields.Add(_gameManager);
}

void ExclamationMarkModule::Initialize() {
    _icons.clear();
    Subscribe(true);
}

void ExclamationMarkModule::Subscribe(bool on) {
    // A repeated call changes nothing, so no handler is added twice and Dispose works without an
    // Initialize before it.
    if (on == _subscribed) return;
    _subscribed = on;
    using Self = ExclamationMarkModule;
    // RemoveIcon is overloaded: the form by target.
    constexpr void (Self::*byTarget)(Engine::Vector3, Engine::Vector3, Engine::Transform*) =
        &Self::RemoveIcon;
    // The handlers are built alike for both directions, from the same method and object, so Remove
    // names what Add registered.
    const auto tick = Action<>::Of<&Self::OnTICK>(this);
    const auto add = Action<float, Engine::Transform*>::Of<&Self::AddIcon>(this);
    const auto remove = KillAction::Of<byTarget>(this);
    if (on) {
        _timer->TICK.Add(tick);
        _gameManager->UNIT_START_MOVE.Add(add);
        _gameManager->UNIT_KILLED.Add(remove);
        _gameManager->UNIT_IN_FOG.Add(remove);
    } else {
        _timer->TICK.Remove(tick);
        _gameManager->UNIT_START_MOVE.Remove(add);
        _gameManager->UNIT_KILLED.Remove(remove);
        _gameManager->UNIT_IN_FOG.Remove(remove);
    }
}

void ExclamationMarkModule::AddIcon(float time, Engine::Transform* target) {
    ExclamationMarkView* mark = _view->Get<ExclamationMarkView>();
    mark->Time = time;
    mark->Target = target;
    mark->SetStartPosition();
    _icons.push_back(mark);
}

void ExclamationMarkModule::OnTICK() {
    const float now = Engine::Clock::Current().Time();
    PlayerController* player = _gameManager->Player;
    // Runs from the end because RemoveIcon erases from this list: with three marks, removing index
    // 1 moves the old index 2 down to a place already visited.
    for (std::size_t i = _icons.size(); i-- > 0;) {
        if (i >= _icons.size()) continue;
        ExclamationMarkView* mark = _icons[i];
        mark->SetPosition();
        if (player != nullptr) mark->LookAt(player->Position());
        // Strictly less: a mark with Time 12.0 is still there on a tick at 12.0 and goes on the
        // first later one.
        if (mark->Time < now) RemoveIcon(mark);
    }
}

void ExclamationMarkModule::RemoveIcon(Engine::Vector3, Engine::Vector3, Engine::Transform* target) {
    // Does not stop at the first match, since a target announced twice has two marks.
    for (std::size_t i = _icons.size(); i-- > 0;)
        if (i < _icons.size() && _icons[i]->Target == target) RemoveIcon(_icons[i]);
}

void ExclamationMarkModule::RemoveIcon(ExclamationMarkView* mark) {
    std::erase(_icons, mark);
    _view->Release(mark);
    mark->SetStartPosition();
}

void ExclamationMarkModule::Dispose() {
    // Handlers go first, so no event can take or move a mark while the pool is collecting them.
    Subscribe(false);
    _view->ReleaseAllInstances();
    _icons.clear();
}

} // namespace Game::Modules
