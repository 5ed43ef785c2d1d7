/*
 * Runs the first-time lessons: an event from the hub stops the clock, raises a hint and marks the
 * lesson as running until OnTutorialComplete records it and gives the time scale back. A lesson
 * that arrives while the player is shooting waits in _pending, and OnTICK starts it once that
 * state is over. _armed holds the lessons whose events are subscribed, _runningStates those on
 * screen, and _shownHints what must be raised again after a pause. The mini-game lesson differs:
 * it does not wait, and it watches the input itself.
 */
#include "guidance/TutorialModule.h"

#include "arena/helicopter/HelicopterController.h"
#include "arena/player/PlayerShootState.h"
#include "arena/units/PlayerController.h"
#include "arena/units/UnitController.h"
#include "arena/units/UnitView.h"
#include "combat/props/ItemView.h"
#include "core/listeners/Action.h"
#include "core/timer/Timer.h"
#include "game/manager/GameManager.h"
#include "platform/text/FloatingTextDisplay.h"
#include "platform/time/Clock.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "ui/InputManager.h"

#include <algorithm>

namespace Game::Modules {

using Core::Action;

namespace {

// The lessons Initialize can arm. A new entry also needs a case in Subscribe to be heard and one
// in Start to survive being postponed.
constexpr TutorialState kLessons[] = {
    TutorialState::FirstEnemyTap,       TutorialState::FirstArmorEnemyTap,
    TutorialState::FirstParachutistTap, TutorialState::FirstMiniGameEnemyTap,
    TutorialState::FirstHideEnemyTap,   TutorialState::FirstHelicopter,
};

template <class E, class H>
void Apply(bool on, E& event, H handler) {
    if (on)
        event.Add(handler);
    else
        event.Remove(handler);
}

} // namespace

TutorialModule::TutorialModule() = default;

TutorialModule::~TutorialModule() = default;

void TutorialModule::Injections(Injection::Fields& fields) {
    fields.Add(_inputManager);
    fields.Add(_gameManager);
    fields.Add(_timer);
}

// Reads the model afresh on each call, so a lesson finished during this level counts as done at
// once, although its handler is still subscribed.
bool TutorialModule::IsCompleted(TutorialState state) const {
    const std::vector<TutorialState>& done = _gameManager->Model.CompletedStates;
    return std::find(done.begin(), done.end(), state) != done.end();
}

bool TutorialModule::IsRunning(TutorialState state) const {
    return std::find(_runningStates.begin(), _runningStates.end(), state) != _runningStates.end();
}

void TutorialModule::Initialize() {
    _runningStates.clear();
    _shownHints.clear();
    _isPaused = false;
    _waitForRelease = false;
    for (TutorialState state : kLessons)
        if (!IsCompleted(state)) Subscribe(state, true);
    // With every lesson done there is nothing to complete or to restore after a pause, so these
    // events are left alone.
    if (!_armed.empty()) SubscribeAll(true);
}

void TutorialModule::Subscribe(TutorialState state, bool on) {
    GameManager& hub = *_gameManager;
    switch (state) {
    case TutorialState::FirstEnemyTap:
        Apply(on, hub.FIRST_ENEMY_TAP, Action<UnitController*>::Of<&TutorialModule::OnFirstEnemyTap>(this));
        break;
    case TutorialState::FirstArmorEnemyTap:
        Apply(on, hub.FIRST_ARMOR_ENEMY_TAP,
              Action<UnitController*>::Of<&TutorialModule::OnFirstArmorEnemyTap>(this));
        break;
    case TutorialState::FirstParachutistTap:
        Apply(on, hub.FIRST_PARACHUTIST_TAP,
              Action<UnitController*>::Of<&TutorialModule::OnFirstParachutistEnemyTap>(this));
        break;
    case TutorialState::FirstMiniGameEnemyTap:
        Apply(on, hub.FIRST_MINI_GAME_ENEMY_TAP,
              Action<UnitController*>::Of<&TutorialModule::OnFirstMiniGameEnemyTap>(this));
        break;
    case TutorialState::FirstHideEnemyTap:
        Apply(on, hub.FIRST_HIDE_ENEMY_TAP,
              Action<ItemView*>::Of<&TutorialModule::OnFirstHideEnemyTap>(this));
        break;
    case TutorialState::FirstHelicopter:
        Apply(on, hub.FIRST_HELICOPTER_TAP,
              Action<HelicopterController*>::Of<&TutorialModule::OnFirstHelicopterTap>(this));
        break;
    }
    // _armed is the record Dispose works from; a lesson subscribed without being listed here would
    // keep its handler after the module is gone.
    if (on)
        _armed.push_back(state);
    else
        std::erase(_armed, state);
}

// Each event has its own flag, so a repeated call neither adds a handler twice nor removes one
// that was not added.
void TutorialModule::SubscribeAll(bool on) {
    if (on != _completeSubscribed) {
        Apply(on, _gameManager->TUTORIAL_COMPLETE, Action<>::Of<&TutorialModule::OnTutorialComplete>(this));
        _completeSubscribed = on;
    }
    if (on != _breakSubscribed) {
        Apply(on, _gameManager->GAME_BREAK, Action<GameBreakType>::Of<&TutorialModule::OnGameBreak>(this));
        _breakSubscribed = on;
    }
}

// Returns true when the lesson was done before, which tells the caller to stop. The floating texts
// are cleared in either case, but the clock stops just for a lesson still to be taught.
bool TutorialModule::SetTutorialTimeScale(TutorialState state) {
    const bool done = IsCompleted(state);
    if (Engine::FloatingTextDisplay* texts = Engine::FloatingTextDisplay::TryCurrent()) texts->ClearAll();
    // Directly: the model's CurrentTimeScale is what the lesson gives back.
    if (!done) Engine::Clock::Current().SetTimeScale(0.0f);
    return done;
}

// Raises the hint without recording it, which lets OnGameBreak replay _shownHints without the list
// growing.
void TutorialModule::ShowHint(const ShownHint& hint) {
    switch (hint.kind) {
    case HintKind::Unit:
        _gameManager->FireAddUnitHint(hint.position, hint.enemyType);
        break;
    case HintKind::Item:
        _gameManager->FireAddItemHint(hint.position, hint.itemType);
        break;
    case HintKind::Helicopter:
        _gameManager->FireAddHelicopterHint(hint.position);
        break;
    }
}

// The hint keeps the head position of this moment and does not follow the unit; the stopped clock
// is what keeps the two together.
void TutorialModule::AddHint(UnitController* unit, EnemyType type, TutorialState state, float offsetY) {
    const Engine::Vector3 head = unit->View()->GetHeadPosition();
    const ShownHint hint{HintKind::Unit, {head.x, head.y + offsetY, head.z}, type, ItemType::None};
    _shownHints.push_back(hint);
    ShowHint(hint);
    _runningStates.push_back(state);
}

// Returns true when the lesson was put off, in which case the caller must leave everything
// untouched. A completed lesson is not queued: the handler carries on and ends at
// SetTutorialTimeScale.
bool TutorialModule::Defer(const Pending& pending) {
    if (IsCompleted(pending.state)) return false;
    const PlayerController* player = _gameManager->Player;
    // No player, or a player in another state, means there is no shot to wait for, so the lesson
    // may start now.
    if (player == nullptr || dynamic_cast<const PlayerShootState*>(player->CurrentState()) == nullptr)
        return false;
    _pending.push_back(pending);
    // One tick handler serves the whole queue, however many lessons wait.
    if (!_tickSubscribed) {
        _timer->TICK.Add(Action<>::Of<&TutorialModule::OnTICK>(this));
        _tickSubscribed = true;
    }
    return true;
}

// Idles while the player is in the shooting state; on the first tick outside it, takes itself off
// the timer and starts what has waited.
void TutorialModule::OnTICK() {
    const PlayerController* player = _gameManager->Player;
    if (player != nullptr && dynamic_cast<const PlayerShootState*>(player->CurrentState()) != nullptr) return;
    _timer->TICK.Remove(Action<>::Of<&TutorialModule::OnTICK>(this));
    // Cleared before the lessons start, because their handlers ask Defer again and it may need to
    // subscribe anew.
    _tickSubscribed = false;
    // The loop walks _starting, so a lesson put off again can be pushed to _pending without
    // disturbing the iteration.
    _starting.swap(_pending);
    _pending.clear();
    // A unit that died while waiting gets no lesson. Item and helicopter lessons carry a null unit
    // and pass without this test.
    for (const Pending& pending : _starting)
        if (pending.unit == nullptr || pending.unit->IsAlive()) Start(pending);
    _starting.clear();
}

// Goes back through the event's own handler, so a postponed lesson meets the same checks as a
// fresh one, including whether another has completed it meanwhile.
void TutorialModule::Start(const Pending& pending) {
    switch (pending.state) {
    case TutorialState::FirstEnemyTap:
        OnFirstEnemyTap(pending.unit);
        break;
    case TutorialState::FirstArmorEnemyTap:
        OnFirstArmorEnemyTap(pending.unit);
        break;
    case TutorialState::FirstParachutistTap:
        OnFirstParachutistEnemyTap(pending.unit);
        break;
    case TutorialState::FirstMiniGameEnemyTap:
        OnFirstMiniGameEnemyTap(pending.unit);
        break;
    case TutorialState::FirstHideEnemyTap:
        OnFirstHideEnemyTap(pending.item);
        break;
    case TutorialState::FirstHelicopter:
        OnFirstHelicopterTap(pending.helicopter);
        break;
    }
}

// The order is the pattern of most lessons here: Defer comes before the clock is touched, since a
// postponed lesson needs the game to run on until the shot is over. Then the clock stops, and the
// hint is raised last.
void TutorialModule::OnFirstEnemyTap(UnitController* unit) {
    if (Defer({TutorialState::FirstEnemyTap, unit})) return;
    if (SetTutorialTimeScale(TutorialState::FirstEnemyTap)) return;
    AddHint(unit, EnemyType::Default, TutorialState::FirstEnemyTap, kUnitHintOffsetY);
}

void TutorialModule::OnFirstArmorEnemyTap(UnitController* unit) {
    if (Defer({TutorialState::FirstArmorEnemyTap, unit})) return;
    if (SetTutorialTimeScale(TutorialState::FirstArmorEnemyTap)) return;
    AddHint(unit, EnemyType::Tank, TutorialState::FirstArmorEnemyTap, kUnitHintOffsetY);
}

void TutorialModule::OnFirstParachutistEnemyTap(UnitController* unit) {
    // One parachutist lesson at a time: the next ones leave the time scale alone.
    if (IsRunning(TutorialState::FirstParachutistTap)) return;
    if (Defer({TutorialState::FirstParachutistTap, unit})) return;
    if (SetTutorialTimeScale(TutorialState::FirstParachutistTap)) return;
    AddHint(unit, EnemyType::Parachutist, TutorialState::FirstParachutistTap, kParachutistHintOffsetY);
}

// Has no Defer step, so it stops the clock at once. This lesson looks for its answer itself,
// through CheckInput.
void TutorialModule::OnFirstMiniGameEnemyTap(UnitController* unit) {
    if (SetTutorialTimeScale(TutorialState::FirstMiniGameEnemyTap)) return;
    AddHint(unit, EnemyType::Default, TutorialState::FirstMiniGameEnemyTap, kUnitHintOffsetY);
    Engine::Sequence sequence = Engine::TweenManager::Current().CreateSequence();
    // Runs on real time, as the lesson has just set the time scale to 0 and a scaled tween would
    // stand still. It loops without end and is stopped through its id, in OnTutorialComplete or
    // Dispose.
    sequence.AppendInterval(kCheckInputInterval).SetLoops(-1).SetUpdate(true).SetId(this).OnUpdate([this] {
        CheckInput();
    });
}

void TutorialModule::OnFirstHideEnemyTap(ItemView* item) {
    if (Defer({TutorialState::FirstHideEnemyTap, nullptr, item})) return;
    if (SetTutorialTimeScale(TutorialState::FirstHideEnemyTap)) return;
    // The item's own type goes into the hint, as it decides which title and list the hint module
    // uses.
    const ShownHint hint{HintKind::Item, item->Position(), EnemyType::Default, item->ItemType()};
    _shownHints.push_back(hint);
    ShowHint(hint);
    _runningStates.push_back(TutorialState::FirstHideEnemyTap);
}

void TutorialModule::OnFirstHelicopterTap(HelicopterController* helicopter) {
    if (Defer({TutorialState::FirstHelicopter, nullptr, nullptr, helicopter})) return;
    if (SetTutorialTimeScale(TutorialState::FirstHelicopter)) return;
    // The hint aims below the helicopter's position by kHelicopterHintDrop.
    const ShownHint hint{HintKind::Helicopter,
                         helicopter->Position() - Engine::Vector3{0.0f, kHelicopterHintDrop, 0.0f},
                         EnemyType::Default, ItemType::None};
    _shownHints.push_back(hint);
    ShowHint(hint);
    _runningStates.push_back(TutorialState::FirstHelicopter);
}

// Ends the mini-game lesson at the first press that is not on a canvas. Presses during a pause are
// ignored.
void TutorialModule::CheckInput() {
    if (_isPaused) return;
    const bool pressed = _inputManager->IsPressedTouch();
    // The finger that pressed Continue is not the answer; the next press is.
    if (_waitForRelease) {
        // The check that sees the finger lifted still returns, so the answer has to come from a
        // later one.
        if (!pressed) _waitForRelease = false;
        return;
    }
    // A touch on the interface, such as a button, does not count as the answer.
    if (!pressed || _inputManager->IsTouchedByView<Engine::Canvas>()) return;
    OnTutorialComplete();
    _gameManager->FireRemoveUnitHints();
}

void TutorialModule::OnGameBreak(GameBreakType type) {
    switch (type) {
    case GameBreakType::Pause:
        // Holds back CheckInput, whose tween runs on real time and so goes on during the pause.
        _isPaused = true;
        break;
    case GameBreakType::Continue:
        _isPaused = false;
        // With no lesson running, the time scale restored by the pause screen must stand.
        if (_runningStates.empty()) break;
        // The pause screen has just given back the saved time scale and taken the hints away.
        _waitForRelease = true;
        // Stops the clock again for the lesson; the model's CurrentTimeScale is left as it was, so
        // completion can still give it back.
        Engine::Clock::Current().SetTimeScale(0.0f);
        for (const ShownHint& hint : _shownHints) ShowHint(hint);
        break;
    default:
        break;
    }
}

// Finishes all running lessons together. It also runs when none is: the hints are then removed and
// the time scale set again, with nothing added to the completed states.
void TutorialModule::OnTutorialComplete() {
    // Stops the input check first, or it could complete the lesson a second time.
    Engine::TweenManager::Current().Kill(this);
    std::vector<TutorialState>& done = _gameManager->Model.CompletedStates;
    done.insert(done.end(), _runningStates.begin(), _runningStates.end());
    _runningStates.clear();
    _shownHints.clear();
    // Clears every kind of hint without asking which one was shown; removing from an empty list
    // does nothing.
    _gameManager->FireRemoveUnitHints();
    _gameManager->FireRemoveHelicopterHints();
    _gameManager->FireRemoveItemHints(ItemType::ExplosionBarrel);
    _gameManager->FireRemoveItemHints(ItemType::Dumpster);
    _gameManager->FireRemoveItemHints(ItemType::BillBoard);
    GameModel& model = _gameManager->Model;
    // The lessons stopped the clock directly, so CurrentTimeScale still holds the earlier value:
    // with 1 in the model, the clock goes from 0 back to 1.
    model.SetTimeScaleWithSave(model.CurrentTimeScale);
    // Comes after the completed states were extended, so the finished lessons are part of what is
    // saved.
    model.Save();
}

void TutorialModule::Dispose() {
    Engine::TweenManager::Current().Kill(this);
    if (_tickSubscribed) _timer->TICK.Remove(Action<>::Of<&TutorialModule::OnTICK>(this));
    _tickSubscribed = false;
    _pending.clear();
    // Walks a copy, because Subscribe(state, false) erases from _armed during the loop.
    for (TutorialState state : std::vector<TutorialState>(_armed)) Subscribe(state, false);
    SubscribeAll(false);
    // Lessons cut short here are dropped without being recorded as completed, so they can be armed
    // again by a later Initialize.
    _runningStates.clear();
    _shownHints.clear();
}

} // namespace Game::Modules
