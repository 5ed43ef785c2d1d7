#pragma once
// The tutorial: the first time the player meets each kind of target (an ordinary enemy, an armoured
// one, a parachutist, a mini-game duel, an enemy coming out from behind a prop, the escaping
// helicopter), the game freezes (time scale 0), a hint points at the target, and play goes on when
// the player acts: the next arena shot (TUTORIAL_COMPLETE), or in the mini-game the next press off
// the UI, seen on real time. A lesson taught is added to the saved model's CompletedStates and never
// armed again; a lesson still running when the module goes (the stage ends or restarts) is not
// recorded and comes again.
//
// A lesson waits while the player's last shot is still under way: the shot ends on game time, so a
// freeze in the middle of it would leave the player unable to answer. It starts on the first frame
// the player can shoot again (if its target is still alive then).
//
// Pausing during a lesson: the pause screen takes the hints away and, when it closes, gives back the
// time scale the play last saved, which is not the lesson's 0. So when play continues with a lesson
// still running, the module freezes time again and shows the lesson's hints again; and while the
// game is paused, or until the finger that pressed Continue is lifted, no press counts as the
// player's answer.
#include "core/modules/Module.h"
#include "game/manager/GameEnums.h"
#include "game/model/TutorialState.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace Game {
class GameManager;
class HelicopterController;
class ItemView;
class UnitController;
} // namespace Game
namespace Game::Managers {
class InputManager;
}
namespace Game::Core {
class Timer;
}

namespace Game::Modules {

class TutorialModule : public Level::Module<> {
public:
    static constexpr float kUnitHintOffsetY = -0.3f;
    static constexpr float kParachutistHintOffsetY = -1.0f;
    static constexpr float kHelicopterHintDrop = 0.5f;
    static constexpr float kCheckInputInterval = 1.0f;

    TutorialModule();
    ~TutorialModule() override;

    void Initialize() override;
    void Dispose() override;

    // Lessons shown and not yet answered, in the order they were shown.
    const std::vector<TutorialState>& RunningStates() const { return _runningStates; }

    // True when the lesson is done already; otherwise the time scale is set to 0 (the model keeps
    // the scale to return to). Clears the floating texts either way.
    bool SetTutorialTimeScale(TutorialState state);
    void AddHint(UnitController* unit, EnemyType type, TutorialState state, float offsetY);
    // The mini-game lesson's answer: a press that is not on the UI.
    void CheckInput();
    void OnTutorialComplete();

protected:
    void Injections(Injection::Fields& fields) override;

private:
    // What a running lesson shows, so that it can be shown again after a pause.
    enum class HintKind { Unit, Item, Helicopter };
    struct ShownHint {
        HintKind kind;
        Engine::Vector3 position;
        EnemyType enemyType;
        ItemType itemType;
    };
    // A lesson held back until the player's shot is over.
    struct Pending {
        TutorialState state;
        UnitController* unit = nullptr;
        ItemView* item = nullptr;
        HelicopterController* helicopter = nullptr;
    };

    void OnFirstEnemyTap(UnitController* unit);
    void OnFirstArmorEnemyTap(UnitController* unit);
    void OnFirstParachutistEnemyTap(UnitController* unit);
    void OnFirstMiniGameEnemyTap(UnitController* unit);
    void OnFirstHideEnemyTap(ItemView* item);
    void OnFirstHelicopterTap(HelicopterController* helicopter);
    void OnGameBreak(GameBreakType type);
    // True when the lesson has been held back (the player is in the middle of a shot).
    bool Defer(const Pending& pending);
    void OnTICK();
    void Start(const Pending& pending);
    void ShowHint(const ShownHint& hint);
    bool IsCompleted(TutorialState state) const;
    bool IsRunning(TutorialState state) const;
    void Subscribe(TutorialState state, bool on);
    void SubscribeAll(bool on);

    Managers::InputManager* _inputManager = nullptr;
    GameManager* _gameManager = nullptr;
    Core::Timer* _timer = nullptr;
    std::vector<Pending> _pending;
    std::vector<Pending> _starting;
    bool _tickSubscribed = false;
    std::vector<TutorialState> _runningStates;
    std::vector<ShownHint> _shownHints;
    std::vector<TutorialState> _armed; // lessons whose events are subscribed
    bool _completeSubscribed = false;
    bool _breakSubscribed = false;
    bool _isPaused = false;
    bool _waitForRelease = false;
};

} // namespace Game::Modules
