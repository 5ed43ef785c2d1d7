/*
 * Replays stored events into Input in arrival order, choosing the event call by kind and reading
 * the shared code field as that kind needs. Input only queues them in turn, so their effect shows
 * once BeginFrame applies them.
 */
#include "platform/input/InputEventQueue.h"

#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"

namespace Engine {

void InputEventQueue::DeliverTo(Input& input) {
    using Kind = InputEvent::Kind;
    for (const InputEvent& e : _events) {
        switch (e.kind) {
        case Kind::PointerDown:
            input.PointerDown(e.code, e.position);
            break;
        case Kind::PointerUp:
            input.PointerUp(e.code, e.position);
            break;
        case Kind::PointerMove:
            input.PointerMove(e.position);
            break;
        case Kind::FingerDown:
            input.FingerDown(e.code, e.position);
            break;
        case Kind::FingerMove:
            input.FingerMove(e.code, e.position);
            break;
        case Kind::FingerUp:
            input.FingerUp(e.code, e.position);
            break;
        case Kind::KeyDown:
            input.KeyDown(static_cast<KeyCode>(e.code));
            break;
        case Kind::KeyUp:
            input.KeyUp(static_cast<KeyCode>(e.code));
            break;
        case Kind::Focus:
            input.FocusChanged(e.code != 0);
            break;
        }
    }
    // Cleared only after the loop, which is sound because Input's event calls append to its own
    // queue and never to this one; without it the next poll would deliver everything again.
    _events.clear();
}

} // namespace Engine
