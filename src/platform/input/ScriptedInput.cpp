/*
 * Records input as a list of steps and plays it back through Input's event calls, one stretch per
 * poll. The recording methods only append, and Poll takes steps from the front until it meets a
 * wait or runs out. Waits are counted in polls, which are frames because Input::BeginFrame polls
 * once.
 */
#include "platform/input/ScriptedInput.h"

#include "platform/input/Input.h"

namespace Engine {

void ScriptedInput::Press(Vector2 position, int button) {
    _steps.push_back({StepKind::Press, button, position});
}
void ScriptedInput::Move(Vector2 position) {
    _steps.push_back({StepKind::Move, 0, position});
}
void ScriptedInput::Release(Vector2 position, int button) {
    _steps.push_back({StepKind::Release, button, position});
}
void ScriptedInput::Tap(Vector2 position, int button) {
    Press(position, button);
    Release(position, button);
}
void ScriptedInput::FingerDown(int fingerId, Vector2 position) {
    _steps.push_back({StepKind::FingerDown, fingerId, position});
}
void ScriptedInput::FingerMove(int fingerId, Vector2 position) {
    _steps.push_back({StepKind::FingerMove, fingerId, position});
}
void ScriptedInput::FingerUp(int fingerId, Vector2 position) {
    _steps.push_back({StepKind::FingerUp, fingerId, position});
}
void ScriptedInput::KeyDown(KeyCode key) {
    _steps.push_back({StepKind::KeyDown, static_cast<int>(key), {}});
}
void ScriptedInput::KeyUp(KeyCode key) {
    _steps.push_back({StepKind::KeyUp, static_cast<int>(key), {}});
}
// Both steps reach Input in the same poll; its latching applies the key-down first and leaves the
// key-up for the next frame.
void ScriptedInput::KeyPress(KeyCode key) {
    KeyDown(key);
    KeyUp(key);
}
void ScriptedInput::Focus(bool focused) {
    _steps.push_back({StepKind::Focus, focused ? 1 : 0, {}});
}
void ScriptedInput::WaitFrames(int frames) {
    // A zero wait must not be stored: Poll returns on any wait step, so even 0 would cost a frame.
    if (frames > 0) _steps.push_back({StepKind::Wait, frames, {}});
}

void ScriptedInput::Poll(Input& input) {
    while (!_steps.empty()) {
        Step& step = _steps.front();
        if (step.kind == StepKind::Wait) {
            // The front step itself is the counter. For press, wait 3, release: the first poll
            // delivers the press and leaves 2, the second leaves 1, the third removes the wait,
            // and the fourth delivers the release. The return also applies when the wait ends, so
            // waits in a row add up.
            if (--step.code <= 0) _steps.pop_front();
            return;
        }
        switch (step.kind) {
        case StepKind::Press:
            input.PointerDown(step.code, step.position);
            break;
        case StepKind::Move:
            input.PointerMove(step.position);
            break;
        case StepKind::Release:
            input.PointerUp(step.code, step.position);
            break;
        case StepKind::FingerDown:
            input.FingerDown(step.code, step.position);
            break;
        case StepKind::FingerMove:
            input.FingerMove(step.code, step.position);
            break;
        case StepKind::FingerUp:
            input.FingerUp(step.code, step.position);
            break;
        case StepKind::KeyDown:
            input.KeyDown(static_cast<KeyCode>(step.code));
            break;
        case StepKind::KeyUp:
            input.KeyUp(static_cast<KeyCode>(step.code));
            break;
        case StepKind::Focus:
            input.FocusChanged(step.code != 0);
            break;
        case StepKind::Wait:
            break;
        }
        // Popped only after the call, since step refers to the front element.
        _steps.pop_front();
    }
}

} // namespace Engine
