/*
 * Plays a controller's states and writes the sampled poses to bone transforms. _current is the
 * state playing and _next, when not -1, the one being faded in. Play and CrossFade change this
 * playback state; the pose and the listeners follow at the next Evaluate, which advances the
 * times, ends a fade or starts an automatic transition, applies the pose and then announces the
 * entered state. Bones are looked up when first needed and again after a controller change.
 */
#include "platform/animation/Animator.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimatorController.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine {

namespace {
// A plain name is searched depth-first from the root itself, a parent before its children, and the
// first match wins. A name with a slash is resolved as a path from the root.
Transform* FindBone(Transform& root, std::string_view name) {
    if (name.find('/') != std::string_view::npos) return root.Find(name);
    if (root.GetGameObject().Name() == name) return &root;
    for (Transform* child : root.Children())
        if (Transform* found = FindBone(*child, name)) return found;
    return nullptr;
}
} // namespace

Animator::Animator() {
    // AnimationSystem steps the animator, so it does not need the component's own frame calls.
    SetReceivesFrameCalls(false);
}

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : _controller(std::move(controller)) {
    SetReceivesFrameCalls(false);
    Reset();
}

// Of the animator's own data, the copy takes the controller and speed. Bones and listeners belong
// to the original, and playback starts afresh in the default state.
Animator::Animator(const Animator& other)
    : Component(other), _controller(other._controller), _speed(other._speed) {
    Reset();
}

Animator::~Animator() {
    if (_system) _system->Remove(*this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    // The bone arrays follow the old controller's bone list, so they must be rebuilt before the
    // next pose.
    _bound = false;
    Reset();
}

void Animator::Reset() {
    _current = _controller ? _controller->DefaultState() : -1;
    _currentTime = 0.0f;
    _next = -1;
    _nextTime = 0.0f;
    _fadeElapsed = 0.0f;
    _fadeLength = 0.0f;
    _fadeFromHeldPose = false;
    // The default state counts as entered and is announced at the next Evaluate; with no
    // controller this is -1 and nothing is announced.
    _pendingEnter = _current;
}

bool Animator::HasState(std::string_view name) const {
    return _controller && _controller->FindState(name) >= 0;
}

bool Animator::Usable() const {
    return _controller && _current >= 0 && IsActiveAndEnabled();
}

int Animator::StateOrWarn(std::string_view name) const {
    int index = _controller->FindState(name);
    if (index < 0)
        Logger::Warning("Animator on '" + GetGameObject().Name() + "': no state named '" + std::string(name) +
                        "'");
    return index;
}

// Slot i in all these arrays stands for bone i of the controller's list, the numbering that
// curveBones uses. A bone that is not found keeps a null pointer and is skipped when posing, so
// the rest still animate.
void Animator::Bind() {
    const std::vector<std::string>& names = _controller->Bones();
    const std::size_t n = names.size();
    _bones.assign(n, nullptr);
    _boneLives.assign(n, {});
    for (std::size_t i = 0; i < n; ++i) {
        Transform* bone = FindBone(GetTransform(), names[i]);
        if (!bone) {
            Logger::Warning("Animator on '" + GetGameObject().Name() + "': no bone named '" + names[i] + "'");
            continue;
        }
        _bones[i] = bone;
        // The bone pointer is raw; the token expires with the bone's object, and is tested before
        // the pointer is used.
        _boneLives[i] = bone->GetGameObject().LifeToken();
    }
    _heldRotations.assign(n, Quaternion::Identity());
    _rotationsA.assign(n, Quaternion::Identity());
    _rotationsB.assign(n, Quaternion::Identity());
    _heldPositions.assign(n, Vector3::Zero());
    _positionsA.assign(n, Vector3::Zero());
    _positionsB.assign(n, Vector3::Zero());
    _touched.assign(n, 0);
    _bound = true;
}

void Animator::Play(std::string_view name) {
    if (!Usable()) return;
    int state = StateOrWarn(name);
    if (state < 0) return;
    // Asking for the state already fading in ends the fade at once. It keeps the time it has
    // played and is not announced a second time.
    if (_next >= 0 && state == _next) {
        FinishFade();
    } else if (state == _current) {
        _next = -1; // already playing: keep its time, drop any fade away from it
        _fadeFromHeldPose = false;
    } else {
        SwitchTo(state, 0.0f);
    }
}

void Animator::Play(std::string_view name, float normalizedTime) {
    if (!Usable()) return;
    int state = StateOrWarn(name);
    if (state < 0) return;
    // Unlike the overload without a time, this restarts a state that is already playing. A
    // normalized time of 0.5 in a 2-second clip starts at 1 second.
    SwitchTo(state, normalizedTime * _controller->State(state).clip->Length());
}

void Animator::CrossFade(std::string_view name, float normalizedTransitionDuration) {
    if (!Usable()) return;
    int state = StateOrWarn(name);
    if (state < 0) return;
    if (normalizedTransitionDuration <= 0.0f) {
        Play(name);
        return;
    }
    // A request for the state already playing or already fading in is ignored. During a fade,
    // asking for the state being left goes on to StartFade and fades back.
    if (_next < 0 && state == _current) return;
    if (_next >= 0 && state == _next) return;
    StartFade(state, normalizedTransitionDuration);
}

void Animator::SwitchTo(int state, float time) {
    _current = state;
    _currentTime = time;
    _next = -1;
    _fadeFromHeldPose = false;
    // Holds one state, so if several changes come before the next Evaluate, the last one is
    // announced.
    _pendingEnter = state;
}

// The duration is a fraction of the leaving state's playing time: 0.2 of a 3-second clip at speed
// 2 takes 0.2 * 3 / 2 = 0.3 seconds. A speed near zero counts as 1 to avoid dividing by it.
void Animator::StartFade(int state, float normalizedDuration) {
    const AnimatorState& leaving = _controller->State(_current);
    const float speed = std::fabs(leaving.speed) > 1e-6f ? std::fabs(leaving.speed) : 1.0f;
    const float seconds = normalizedDuration * leaving.clip->Length() / speed;
    if (seconds <= 0.0f) {
        SwitchTo(state, 0.0f);
        return;
    }
    // Binding comes before HoldPose, which fills arrays that Bind sizes.
    if (!_bound || _bones.size() != _controller->Bones().size()) Bind();
    HoldPose();
    if (_next >= 0) {
        // Interrupted: blend from what is on screen now. Fading back to the state being left keeps its time.
        _fadeFromHeldPose = true;
        _nextTime = state == _current ? _currentTime : 0.0f;
    } else {
        _fadeFromHeldPose = false;
        _nextTime = 0.0f;
    }
    _next = state;
    _fadeElapsed = 0.0f;
    _fadeLength = seconds;
    _pendingEnter = state;
}

// The state was marked for announcement when the fade began, so its end marks nothing.
void Animator::FinishFade() {
    _current = _next;
    _currentTime = _nextTime;
    _next = -1;
    _fadeFromHeldPose = false;
}

void Animator::HoldPose() {
    for (std::size_t i = 0; i < _bones.size(); ++i) {
        if (!_bones[i] || _boneLives[i].expired()) continue;
        _heldRotations[i] = _bones[i]->LocalRotation();
        _heldPositions[i] = _bones[i]->LocalPosition();
    }
}

void Animator::Evaluate(float deltaTime) {
    if (!Usable()) return;
    if (!_bound || _bones.size() != _controller->Bones().size()) Bind();
    const float step = deltaTime * _speed;
    _currentTime += step * _controller->State(_current).speed;
    if (_next >= 0) {
        _nextTime += step * _controller->State(_next).speed;
        // The absolute value lets a fade progress even when a negative speed plays the states
        // backwards.
        _fadeElapsed += std::fabs(step);
        if (_fadeElapsed >= _fadeLength) FinishFade();
    }
    // Tested after a fade may have ended, so the state just reached can leave in the same call.
    // _currentTime is not wrapped, so an exit time of 2 on a looping clip means after two passes.
    if (_next < 0) {
        const AnimatorState& state = _controller->State(_current);
        if (state.next >= 0 && _currentTime >= state.exitTime * state.clip->Length())
            StartFade(state.next, state.transitionDuration);
    }
    ApplyPose();
    AnnounceEnter();
}

// Overwrites the entries this state has curves for and leaves the others as the caller set them.
// In _touched, bit 1 marks a rotation and bit 2 a position.
void Animator::SampleInto(int state, float time, std::vector<Quaternion>& rotations,
                          std::vector<Vector3>& positions) {
    const AnimatorState& s = _controller->State(state);
    const AnimationClip& clip = *s.clip;
    const float t = clip.ClipTime(time);
    const std::vector<BoneCurve>& curves = clip.Curves();
    for (std::size_t k = 0; k < curves.size(); ++k) {
        const auto bone = static_cast<std::size_t>(s.curveBones[k]);
        if (!curves[k].rotations.empty()) {
            rotations[bone] = AnimationClip::Sample(curves[k].rotations, t);
            _touched[bone] |= 1;
        }
        if (!curves[k].positions.empty()) {
            positions[bone] = AnimationClip::Sample(curves[k].positions, t);
            _touched[bone] |= 2;
        }
    }
}

void Animator::ApplyPose() {
    const std::size_t n = _bones.size();
    std::fill(_touched.begin(), _touched.end(), 0);
    float weight = 1.0f;
    if (_next < 0) {
        // Without a fade the weight stays 1, so the A arrays are not read below.
        SampleInto(_current, _currentTime, _rotationsB, _positionsB);
    } else {
        // A is the pose being left: the held pose, with the current state over it while it still plays.
        // Bones only the next state moves blend from the held pose; bones only A moves keep A.
        std::copy(_heldRotations.begin(), _heldRotations.end(), _rotationsA.begin());
        std::copy(_heldPositions.begin(), _heldPositions.end(), _positionsA.begin());
        if (!_fadeFromHeldPose) SampleInto(_current, _currentTime, _rotationsA, _positionsA);
        std::copy(_rotationsA.begin(), _rotationsA.end(), _rotationsB.begin());
        std::copy(_positionsA.begin(), _positionsA.end(), _positionsB.begin());
        SampleInto(_next, _nextTime, _rotationsB, _positionsB);
        weight = TransitionWeight();
    }
    for (std::size_t i = 0; i < n; ++i) {
        // A bone without curves in the sampled states is left alone, so other code can move it.
        if (!_touched[i] || !_bones[i] || _boneLives[i].expired()) continue;
        if (_touched[i] & 1) {
            _bones[i]->SetLocalRotation(
                weight >= 1.0f ? _rotationsB[i] : Quaternion::Slerp(_rotationsA[i], _rotationsB[i], weight));
        }
        if (_touched[i] & 2) {
            _bones[i]->SetLocalPosition(
                weight >= 1.0f ? _positionsB[i] : Vector3::Lerp(_positionsA[i], _positionsB[i], weight));
        }
    }
}

void Animator::AnnounceEnter() {
    if (_pendingEnter < 0 || _announcing) return;
    // Cleared before the listeners run, so a state change made by one of them is kept and
    // announced at the next Evaluate.
    const int state = _pendingEnter;
    _pendingEnter = -1;
    const AnimatorStateInfo info = InfoOf(state, state == _next ? _nextTime : _currentTime);
    // Listeners may add or remove listeners: walk by index over the ones there now, each copied out.
    _announcing = true;
    // Listeners added during the walk lie beyond this count and first hear of the next entry.
    const std::size_t n = _listeners.size();
    for (std::size_t i = 0; i < n && i < _listeners.size(); ++i) {
        StateEnterListener action = _listeners[i].action;
        if (action) action(info);
    }
    _announcing = false;
    std::erase_if(_listeners, [](const Listener& l) { return !l.action; });
}

int Animator::AddStateEnterListener(StateEnterListener listener) {
    const int id = _nextListenerId++;
    _listeners.push_back({id, std::move(listener)});
    return id;
}

void Animator::RemoveStateEnterListener(int id) {
    for (Listener& l : _listeners)
        if (l.id == id) l.action = nullptr; // erased after any announcement in progress
    // During an announcement the entry stays in place, since erasing it would shift the listeners
    // being walked.
    if (!_announcing) std::erase_if(_listeners, [](const Listener& l) { return !l.action; });
}

AnimatorStateInfo Animator::InfoOf(int state, float time) const {
    AnimatorStateInfo info;
    if (!_controller || state < 0) return info;
    const AnimatorState& s = _controller->State(state);
    info.name = s.name;
    info.index = state;
    info.length = s.clip->Length();
    // Not wrapped: 2.5 means halfway through the third pass of a looping clip. The clip's
    // constructor requires a positive length, so the division is defined.
    info.normalizedTime = time / info.length;
    info.loop = s.clip->Loop();
    return info;
}

AnimatorStateInfo Animator::CurrentStateInfo() const {
    return InfoOf(_current, _currentTime);
}

AnimatorStateInfo Animator::NextStateInfo() const {
    return InfoOf(_next, _nextTime);
}

float Animator::TransitionWeight() const {
    if (_next < 0) return 0.0f;
    return _fadeLength > 0.0f ? Mathf::Clamp01(_fadeElapsed / _fadeLength) : 1.0f;
}

void Animator::OnEnable() {
    // With no current system the animator joins none, and no frame step reaches it.
    if (AnimationSystem* system = Engine::Current<AnimationSystem>::TryGet()) system->Add(*this);
}

void Animator::OnDisable() {
    if (_system) _system->Remove(*this);
    // Enabling it again starts from the default state and announces that state anew; the bones
    // keep their last pose until then.
    Reset();
}

} // namespace Engine
