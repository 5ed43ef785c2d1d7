#pragma once
// The input events a platform source (the window's SDL events, a browser page's) has turned into
// engine terms, held until the next frame's Poll hands them to Input in arrival order.
#include "platform/math/Vector2.h"

#include <cstddef>
#include <vector>

namespace Engine {

class Input;

struct InputEvent {
    enum class Kind {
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
    Kind kind;
    int code; // button, finger id, KeyCode, or 1 for focus gained and 0 for lost
    Vector2 position;
};

class InputEventQueue {
public:
    void Push(const InputEvent& event) { _events.push_back(event); }
    // Gives every queued event to `input` and empties the queue.
    void DeliverTo(Input& input);
    std::size_t Size() const { return _events.size(); }

private:
    std::vector<InputEvent> _events;
};

} // namespace Engine
