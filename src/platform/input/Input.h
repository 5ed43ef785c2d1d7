#pragma once
// The input state of a run: pointer buttons and position (pixels, origin bottom-left), touches and
// keys. Events arrive at any time through the event calls and are applied at the start of a frame,
// so every reader in a frame sees the same state.
//
// Latching: a change that would undo another change of the same button, key or finger within one
// frame (a press and its release between two frames) waits for the next frame, together with all
// later events. A quick tap therefore reads as held with "down" in one frame and "up" in the next,
// and is never lost.
//
// Fingers: the first finger down drives pointer button 0 and the pointer position; the touch count
// is the number of fingers held. With multi-touch off only that first finger is seen at all.
//
// Focus: the window going to the background (or being minimised) and coming back arrive as events
// too, latched the same way, so a focus lost and regained between two frames still shows for one
// frame as lost.
#include "platform/base/Current.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <bitset>
#include <vector>

namespace Engine {

class InputSource;

class Input {
public:
    static constexpr int kMouseButtons = 3;

    Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    ~Input();

    static Input& Current() { return Engine::Current<Input>::Get(); }
    static Input* TryCurrent() { return Engine::Current<Input>::TryGet(); }
    using Scope = Engine::Current<Input>::Scope;

    // State of the current frame.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    // Pixels from the bottom-left corner; z is 0.
    Vector3 MousePosition() const { return {_pointer.x, _pointer.y, 0.0f}; }
    int TouchCount() const { return static_cast<int>(_fingers.size()); }
    bool MultiTouchEnabled() const { return _multiTouch; }
    void SetMultiTouchEnabled(bool enabled) { _multiTouch = enabled; }
    bool GetKey(KeyCode key) const { return _keyHeld.test(Index(key)); }
    bool GetKeyDown(KeyCode key) const { return _keyDown.test(Index(key)); }
    bool GetKeyUp(KeyCode key) const { return _keyUp.test(Index(key)); }
    bool AnyKeyDown() const { return _keyDown.any(); }
    // Whether the window has the player's attention; FocusLost is true in the frame it went away.
    bool HasFocus() const { return _focused; }
    bool FocusLost() const { return _focusLost; }

    // Events, queued until the next BeginFrame.
    void PointerDown(int button, Vector2 position);
    void PointerUp(int button, Vector2 position);
    void PointerMove(Vector2 position);
    void FingerDown(int fingerId, Vector2 position);
    void FingerMove(int fingerId, Vector2 position);
    void FingerUp(int fingerId, Vector2 position);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void FocusChanged(bool focused);

    // Not owned; polled by BeginFrame. May be null.
    void SetSource(InputSource* source) { _source = source; }
    InputSource* Source() const { return _source; }

    // Starts a frame: polls the source, clears last frame's edges and applies the queued events
    // (up to the first one that has to wait, see above). The runner calls it before the frame.
    void BeginFrame();
    std::size_t PendingEvents() const { return _queue.size(); }

private:
    enum class EventKind {
        PointerDown,
        PointerUp,
        PointerMove,
        FingerDown,
        FingerMove,
        FingerUp,
        KeyDown,
        KeyUp,
        Focus
    };
    struct Event {
        EventKind kind;
        int code; // button, finger id or key
        Vector2 position;
    };
    struct Finger {
        int id;
        Vector2 position;
    };
    // What an event changed this frame, to find the ones that must wait.
    struct FrameChanges {
        std::bitset<kMouseButtons> buttons;
        std::bitset<static_cast<std::size_t>(KeyCode::Count)> keys;
        std::vector<int> fingers;
        bool focus = false;
    };

    static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
    static bool ValidButton(int button) { return button >= 0 && button < kMouseButtons; }
    // Applies `e` unless it must wait for the next frame; returns false when it must.
    bool Apply(const Event& e, FrameChanges& changes);
    bool ApplyButton(int button, bool down, Vector2 position, FrameChanges& changes);
    Finger* FindFinger(int id);

    InputSource* _source = nullptr;
    std::vector<Event> _queue;
    Vector2 _pointer;
    std::bitset<kMouseButtons> _held;
    std::bitset<kMouseButtons> _down;
    std::bitset<kMouseButtons> _up;
    std::bitset<static_cast<std::size_t>(KeyCode::Count)> _keyHeld;
    std::bitset<static_cast<std::size_t>(KeyCode::Count)> _keyDown;
    std::bitset<static_cast<std::size_t>(KeyCode::Count)> _keyUp;
    std::vector<Finger> _fingers; // in the order they went down
    int _primaryFinger = -1;      // the finger that drives button 0, or -1
    bool _multiTouch = false;
    bool _focused = true;
    bool _focusLost = false;
};

} // namespace Engine
