#pragma once
// Plays an AnimatorController on the bones under its object (found by name, once). It is in one
// current state and, during a cross-fade, blends a next state in by a weight that grows linearly over
// the transition. Frame driving: the AnimationSystem evaluates every active animator after the scene's
// updates on the scaled frame time; Evaluate(0) shows a new state in the same frame.
//
// - Play switches at once; playing the state that is already current does not restart it.
// - CrossFade(name, t) takes t times the length of the state being left; 0 switches at once. A
//   cross-fade asked for during another blends from the pose shown at that moment.
// - A state is entered when it becomes current by Play or when a cross-fade towards it starts
//   (built-in transitions included); the state-enter listeners hear of it at the next evaluation.
// - While the animator is inactive (disabled, or its object inactive) calls are ignored and nothing
//   is evaluated; when it stops being active it goes back to the default state, so a pooled character
//   starts over from there.
#include "platform/scene/Component.h"

#include "platform/math/Quaternion.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

class AnimationSystem;
class AnimatorController;

struct AnimatorStateInfo {
    std::string_view name; // valid while the controller lives
    int index = -1;        // -1: no state
    // Plays so far: 0.5 halfway through the first, 1.25 a quarter into the second (loops keep counting).
    float normalizedTime = 0.0f;
    float length = 0.0f; // seconds of one play of the clip
    bool loop = false;

    bool IsName(std::string_view n) const { return index >= 0 && name == n; }
};

class Animator final : public Component {
public:
    using StateEnterListener = std::function<void(const AnimatorStateInfo&)>;

    Animator();
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    // A copy keeps the controller and the speed and starts in the default state; listeners stay behind.
    Animator(const Animator& other);
    ~Animator() override;

    // Scene fields "Controller" (a controller's name under animations/controllers/) and "Speed".
    static void Describe(ComponentType<Animator>& t);

    // Starts over in the controller's default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return _controller.get(); }
    bool HasState(std::string_view name) const;

    void Play(std::string_view state);
    // Restarts `state` at a normalized time even when it is current.
    void Play(std::string_view state, float normalizedTime);
    void CrossFade(std::string_view state, float normalizedTransitionDuration);
    // Advances by deltaTime seconds (times the speed) and poses the bones; 0 only poses.
    void Evaluate(float deltaTime);

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    AnimatorStateInfo CurrentStateInfo() const;
    // The state being faded in; index -1 outside a cross-fade.
    AnimatorStateInfo NextStateInfo() const;
    bool IsInTransition() const { return _next >= 0; }
    // Weight of the next state, 0 outside a cross-fade.
    float TransitionWeight() const;

    // Returns an id for RemoveStateEnterListener. Listeners may play, cross-fade or remove listeners.
    int AddStateEnterListener(StateEnterListener listener);
    void RemoveStateEnterListener(int id);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;

    struct Listener {
        int id;
        StateEnterListener action;
    };

    void Reset();
    void Bind();
    bool Usable() const;
    int StateOrWarn(std::string_view name) const;
    void SwitchTo(int state, float time);
    void StartFade(int state, float normalizedDuration);
    void FinishFade();
    void HoldPose();
    void ApplyPose();
    void SampleInto(int state, float time, std::vector<Quaternion>& rotations,
                    std::vector<Vector3>& positions);
    void AnnounceEnter();
    AnimatorStateInfo InfoOf(int state, float time) const;

    std::shared_ptr<const AnimatorController> _controller;
    float _speed = 1.0f;

    int _current = -1;
    float _currentTime = 0.0f; // seconds played of the current state's clip
    int _next = -1;
    float _nextTime = 0.0f;
    float _fadeElapsed = 0.0f; // seconds of animator time
    float _fadeLength = 0.0f;
    bool _fadeFromHeldPose = false; // an interrupted fade starts from the pose shown when it began
    int _pendingEnter = -1;

    // Bones of the controller's table, bound by name under this object.
    std::vector<Transform*> _bones;
    std::vector<std::weak_ptr<const void>> _boneLives;
    bool _bound = false;
    // Pose scratch, one entry per bone: sized once at binding so evaluation allocates nothing.
    std::vector<Quaternion> _heldRotations, _rotationsA, _rotationsB;
    std::vector<Vector3> _heldPositions, _positionsA, _positionsB;
    std::vector<unsigned char> _touched; // 1: rotation animated, 2: position animated

    std::vector<Listener> _listeners;
    int _nextListenerId = 1;
    bool _announcing = false;

    AnimationSystem* _system = nullptr;
    std::size_t _systemSlot = 0;
};

} // namespace Engine
