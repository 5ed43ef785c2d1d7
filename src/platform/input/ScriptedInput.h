#pragma once
// An input source driven by code: tests and the headless bot queue presses, moves, releases and
// key strokes, with pauses counted in frames. Each poll delivers the queued steps up to the next
// pause; a pause of n frames holds the steps after it back for n polls.
//
//   script.Press({270, 480});
//   script.WaitFrames(3);
//   script.Release({270, 480});   // the release arrives three frames after the press
#include "platform/input/InputSource.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

#include <deque>

namespace Engine {

class ScriptedInput final : public InputSource {
public:
    void Press(Vector2 position, int button = 0);
    void Move(Vector2 position);
    void Release(Vector2 position, int button = 0);
    // Press and release at once; Input latches it so the press shows for a whole frame.
    void Tap(Vector2 position, int button = 0);
    void FingerDown(int fingerId, Vector2 position);
    void FingerMove(int fingerId, Vector2 position);
    void FingerUp(int fingerId, Vector2 position);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void KeyPress(KeyCode key);
    // The window goes to the background (false) or comes back (true).
    void Focus(bool focused);
    void WaitFrames(int frames);

    // Nothing left to deliver.
    bool Idle() const { return _steps.empty(); }
    void Poll(Input& input) override;

private:
    enum class StepKind {
        Press,
        Move,
        Release,
        FingerDown,
        FingerMove,
        FingerUp,
        KeyDown,
        KeyUp,
        Focus,
        Wait
    };
    struct Step {
        StepKind kind;
        int code; // button, finger id, key or frames to wait
        Vector2 position;
    };
    std::deque<Step> _steps;
};

} // namespace Engine
