/*
 * Queues input events as they arrive and turns them into per-frame state in BeginFrame. The event
 * calls only append to the queue; BeginFrame polls the source, clears the previous frame's edges
 * and feeds the queue to Apply until an event has to wait. A fresh FrameChanges records what has
 * changed in that frame, and it is consulted before any state is touched, so a waiting event can
 * be retried whole in the next frame. Fingers share button 0 with the mouse through ApplyButton.
 */
#include "platform/input/Input.h"

#include "platform/input/InputSource.h"

#include <algorithm>

namespace Engine {

Input::Input() = default;
Input::~Input() = default;

bool Input::GetMouseButton(int button) const {
    return ValidButton(button) && _held.test(button);
}
bool Input::GetMouseButtonDown(int button) const {
    return ValidButton(button) && _down.test(button);
}
bool Input::GetMouseButtonUp(int button) const {
    return ValidButton(button) && _up.test(button);
}

// A button out of range is dropped here, because ApplyButton uses the number as a bit index with
// no range check of its own.
void Input::PointerDown(int button, Vector2 position) {
    if (ValidButton(button)) _queue.push_back({EventKind::PointerDown, button, position});
}
void Input::PointerUp(int button, Vector2 position) {
    if (ValidButton(button)) _queue.push_back({EventKind::PointerUp, button, position});
}
void Input::PointerMove(Vector2 position) {
    _queue.push_back({EventKind::PointerMove, 0, position});
}
void Input::FingerDown(int fingerId, Vector2 position) {
    _queue.push_back({EventKind::FingerDown, fingerId, position});
}
void Input::FingerMove(int fingerId, Vector2 position) {
    _queue.push_back({EventKind::FingerMove, fingerId, position});
}
void Input::FingerUp(int fingerId, Vector2 position) {
    _queue.push_back({EventKind::FingerUp, fingerId, position});
}
// Count is one past the last key bit, so letting it into the queue would make the bitset test in
// Apply throw.
void Input::KeyDown(KeyCode key) {
    if (key != KeyCode::None && key != KeyCode::Count)
        _queue.push_back({EventKind::KeyDown, static_cast<int>(key), {}});
}
void Input::KeyUp(KeyCode key) {
    if (key != KeyCode::None && key != KeyCode::Count)
        _queue.push_back({EventKind::KeyUp, static_cast<int>(key), {}});
}

void Input::FocusChanged(bool focused) {
    _queue.push_back({EventKind::Focus, focused ? 1 : 0, {}});
}

void Input::BeginFrame() {
    // Polled before the queue is applied, so what the source reports now can still take effect in
    // this frame.
    if (_source) _source->Poll(*this);
    _focusLost = false;
    _down.reset();
    _up.reset();
    _keyDown.reset();
    _keyUp.reset();
    FrameChanges changes;
    std::size_t applied = 0;
    while (applied < _queue.size() && Apply(_queue[applied], changes)) ++applied;
    // Only the applied front part goes; the event that had to wait and those behind it keep their
    // order.
    _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(applied));
}

// The result points into _fingers, so it is valid only until a finger is added or removed.
Input::Finger* Input::FindFinger(int id) {
    auto it = std::find_if(_fingers.begin(), _fingers.end(), [id](const Finger& f) { return f.id == id; });
    return it == _fingers.end() ? nullptr : &*it;
}

bool Input::ApplyButton(int button, bool down, Vector2 position, FrameChanges& changes) {
    // Already in the wanted state: no edge is set, but the pointer still moves.
    if (_held.test(button) == down) {
        _pointer = position;
        return true;
    }
    // With a press and its release both queued, the press sets this bit and the release stops
    // here; the next frame starts with empty changes and takes it.
    if (changes.buttons.test(button)) return false;
    changes.buttons.set(button);
    _held.set(button, down);
    (down ? _down : _up).set(button);
    _pointer = position;
    return true;
}

bool Input::Apply(const Event& e, FrameChanges& changes) {
    auto fingerChanged = [&](int id) {
        return std::find(changes.fingers.begin(), changes.fingers.end(), id) != changes.fingers.end();
    };
    switch (e.kind) {
    case EventKind::PointerDown:
        return ApplyButton(e.code, true, e.position, changes);
    case EventKind::PointerUp:
        return ApplyButton(e.code, false, e.position, changes);
    case EventKind::PointerMove:
        _pointer = e.position;
        return true;
    case EventKind::FingerDown: {
        if (FindFinger(e.code)) return true;
        if (!_multiTouch && !_fingers.empty()) return true; // a second finger is not seen at all
        bool primary = _primaryFinger < 0;
        // Checked before anything is stored. The second part covers a new primary finger when
        // button 0 was released this frame: ApplyButton would refuse the press after the finger
        // had already been added.
        if (fingerChanged(e.code) || (primary && changes.buttons.test(0) && !_held.test(0))) return false;
        changes.fingers.push_back(e.code);
        _fingers.push_back({e.code, e.position});
        if (primary) {
            _primaryFinger = e.code;
            ApplyButton(0, true, e.position, changes);
        }
        return true;
    }
    case EventKind::FingerMove:
        if (Finger* f = FindFinger(e.code)) {
            f->position = e.position;
            if (e.code == _primaryFinger) _pointer = e.position;
        }
        return true;
    case EventKind::FingerUp: {
        Finger* f = FindFinger(e.code);
        // A finger ignored when it went down has no entry, so its lift is used up without effect.
        if (!f) return true;
        bool primary = e.code == _primaryFinger;
        if (fingerChanged(e.code) || (primary && changes.buttons.test(0) && _held.test(0))) return false;
        changes.fingers.push_back(e.code);
        // Turns the pointer into an index for erase(); f must not be used after this.
        _fingers.erase(_fingers.begin() + (f - _fingers.data()));
        if (primary) {
            // Fingers still held are not promoted; the next one accepted by FingerDown becomes
            // primary.
            _primaryFinger = -1;
            ApplyButton(0, false, e.position, changes);
        }
        return true;
    }
    case EventKind::KeyDown:
    case EventKind::KeyUp: {
        std::size_t key = static_cast<std::size_t>(e.code);
        bool down = e.kind == EventKind::KeyDown;
        // A repeated key-down for a held key ends here, without a second down edge.
        if (_keyHeld.test(key) == down) return true;
        if (changes.keys.test(key)) return false;
        changes.keys.set(key);
        _keyHeld.set(key, down);
        (down ? _keyDown : _keyUp).set(key);
        return true;
    }
    case EventKind::Focus: {
        const bool focused = e.code != 0;
        if (_focused == focused) return true;
        if (changes.focus) return false;
        changes.focus = true;
        _focused = focused;
        _focusLost = !focused;
        return true;
    }
    }
    return true;
}

} // namespace Engine
