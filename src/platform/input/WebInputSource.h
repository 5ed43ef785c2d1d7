#pragma once
// Feeds the engine's Input from a browser page's events: touches, mouse buttons and motion, keys.
// The web runner hands over each event's plain values as the page reports them; the input reads
// them at the start of the next frame (Poll), as with the window's events.
//
// Positions come in CSS pixels from the canvas's top-left corner and become drawable pixels from
// the bottom-left corner (the canvas holds CSS size times the device pixel ratio). Touch identifiers
// become small ids while the finger is down; the first finger down is the primary pointer (Input
// does that). Keys are the DOM's `code` names ("KeyA", "Digit1", "Escape"); repeats are dropped.
// The page's visibility arrives as focus, as a window's does.
#include "platform/input/InputEventQueue.h"
#include "platform/input/InputSource.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class WebInputSource final : public InputSource {
public:
    enum class Phase { Down, Move, Up };

    // The canvas on the page in CSS pixels and its drawable in pixels.
    void SetCanvasSize(double cssWidth, double cssHeight, int drawableWidth, int drawableHeight);
    void Touch(Phase phase, long identifier, double cssX, double cssY);
    // A cancelled touch (the browser took the gesture) ends where it was last seen.
    void TouchCancel(long identifier);
    // `button` as the DOM numbers it: 0 left, 1 middle, 2 right.
    void Mouse(Phase phase, int button, double cssX, double cssY);
    // Whether the key is one the game knows (the page should then keep it from the browser).
    bool Key(bool down, std::string_view code, bool repeat);
    // The page hidden (another tab, the phone's home screen) or shown again: focus, for the game.
    void Focus(bool focused);
    void Poll(Input& input) override;
    std::size_t Pending() const { return _pending.Size(); }

    static KeyCode MapKey(std::string_view code);

private:
    using Kind = InputEvent::Kind;
    struct Finger {
        long identifier;
        int id;
        Vector2 last;
    };

    Vector2 Pixel(double cssX, double cssY) const;
    int FingerId(long identifier, bool release);

    InputEventQueue _pending;
    std::vector<Finger> _fingers;
    int _nextFinger = 0;
    double _scaleX = 1.0;
    double _scaleY = 1.0;
    float _drawableHeight = 960.0f;
};

} // namespace Engine
