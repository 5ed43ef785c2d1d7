#pragma once
// Feeds the engine's Input from SDL events: mouse buttons and motion, touches and keys. The runner
// hands every event to Handle(); the input reads them at the start of the next frame (Poll).
//
// Positions become drawable pixels from the bottom-left corner (high-DPI windows scale them). The
// first finger down is the primary pointer (Input does that); the mouse events SDL makes up from
// touches are dropped so a tap is not seen twice. Key repeats are dropped too. The window losing
// focus or being minimised, and getting it back, reach the input as focus changes.
#include "platform/input/InputEventQueue.h"
#include "platform/input/InputSource.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace Engine {

class SdlInputSource final : public InputSource {
public:
    // The window in SDL's units and its drawable in pixels; the first two are what mouse events
    // are measured in, touches come in 0..1 of the window.
    void SetWindowSize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    // Queues the event if it is input; returns whether it was.
    bool Handle(const SDL_Event& event);
    void Poll(Input& input) override;
    std::size_t Pending() const { return _pending.Size(); }

    // KeyCode::None for keys the game does not know.
    static KeyCode MapKey(SDL_Keycode key);

private:
    using Kind = InputEvent::Kind;

    Vector2 MousePixel(int x, int y) const;
    Vector2 TouchPixel(float x, float y) const;
    // Small stable ids for SDL's 64-bit finger ids, while the finger is down.
    int FingerId(SDL_FingerID finger, bool release);

    InputEventQueue _pending;
    std::vector<std::pair<SDL_FingerID, int>> _fingers;
    int _nextFinger = 0;
    float _windowWidth = 540.0f;
    float _windowHeight = 960.0f;
    float _drawableWidth = 540.0f;
    float _drawableHeight = 960.0f;
};

} // namespace Engine
