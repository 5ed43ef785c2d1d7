/*
 * Translates browser events into engine events as they arrive and holds them until Poll passes
 * them to Input. Positions are scaled and flipped with the canvas size known at that moment, so
 * SetCanvasSize has to come before the events it should affect. Touches go through FingerId, which
 * keeps the table of fingers that TouchCancel also relies on.
 */
#include "platform/input/WebInputSource.h"

#include "platform/input/Input.h"

#include <algorithm>

namespace Engine {

void WebInputSource::SetCanvasSize(double cssWidth, double cssHeight, int drawableWidth, int drawableHeight) {
    // A canvas 360 CSS pixels wide with a 1080 pixel drawable gives a scale of 3. A CSS size of
    // zero or less falls back to 1 and avoids the division.
    _scaleX = cssWidth > 0.0 ? static_cast<double>(std::max(drawableWidth, 1)) / cssWidth : 1.0;
    _scaleY = cssHeight > 0.0 ? static_cast<double>(std::max(drawableHeight, 1)) / cssHeight : 1.0;
    _drawableHeight = static_cast<float>(std::max(drawableHeight, 1));
}

// Flips y so that the top edge lands on the last row: with a height of 1920 and a scale of 3, cssY
// 0 gives 1919 and cssY 100 gives 1619.
Vector2 WebInputSource::Pixel(double cssX, double cssY) const {
    return {static_cast<float>(cssX * _scaleX), _drawableHeight - 1.0f - static_cast<float>(cssY * _scaleY)};
}

// Touches 17 and 18 get ids 0 and 1; if 17 lifts and 19 lands while 18 is held, 19 gets 2. A
// release of an unknown touch takes an id but stores nothing.
int WebInputSource::FingerId(long identifier, bool release) {
    auto it = std::find_if(_fingers.begin(), _fingers.end(),
                           [&](const Finger& f) { return f.identifier == identifier; });
    int id;
    if (it != _fingers.end()) {
        id = it->id;
        if (release) _fingers.erase(it);
    } else {
        id = _nextFinger++;
        if (!release) _fingers.push_back({identifier, id, Vector2::Zero()});
    }
    // Numbering restarts only with no finger down, so an id in use is never handed out twice.
    if (_fingers.empty()) _nextFinger = 0;
    return id;
}

void WebInputSource::Touch(Phase phase, long identifier, double cssX, double cssY) {
    Vector2 at = Pixel(cssX, cssY);
    int id = FingerId(identifier, phase == Phase::Up);
    // Remembers the position for a later TouchCancel, which brings none; on Up the entry is
    // already gone and nothing matches.
    for (Finger& f : _fingers)
        if (f.identifier == identifier) f.last = at;
    Kind kind = phase == Phase::Down   ? Kind::FingerDown
                : phase == Phase::Move ? Kind::FingerMove
                                       : Kind::FingerUp;
    _pending.Push({kind, id, at});
}

void WebInputSource::TouchCancel(long identifier) {
    auto it = std::find_if(_fingers.begin(), _fingers.end(),
                           [&](const Finger& f) { return f.identifier == identifier; });
    if (it == _fingers.end()) return;
    // Copied first, because FingerId erases the entry that it points to.
    Vector2 last = it->last;
    int id = FingerId(identifier, true);
    _pending.Push({Kind::FingerUp, id, last});
}

void WebInputSource::Mouse(Phase phase, int button, double cssX, double cssY) {
    // The DOM's middle is 1 and right is 2; the engine's are the other way round.
    int engineButton = button == 0 ? 0 : button == 2 ? 1 : button == 1 ? 2 : -1;
    Vector2 at = Pixel(cssX, cssY);
    // Motion is passed on whatever the button; presses and releases of buttons beyond the first
    // three are dropped.
    if (phase == Phase::Move) {
        _pending.Push({Kind::PointerMove, 0, at});
    } else if (engineButton >= 0) {
        _pending.Push({phase == Phase::Down ? Kind::PointerDown : Kind::PointerUp, engineButton, at});
    }
}

bool WebInputSource::Key(bool down, std::string_view code, bool repeat) {
    KeyCode key = MapKey(code);
    if (key == KeyCode::None) return false;
    // A repeat queues nothing but still returns true, so the page treats it like the first press.
    if (!repeat) _pending.Push({down ? Kind::KeyDown : Kind::KeyUp, static_cast<int>(key), Vector2::Zero()});
    return true;
}

void WebInputSource::Focus(bool focused) {
    _pending.Push({Kind::Focus, focused ? 1 : 0, Vector2::Zero()});
}

void WebInputSource::Poll(Input& input) {
    _pending.DeliverTo(input);
}

// Letters, digits and function keys are found by offset, which needs each of those runs to be
// consecutive in KeyCode: "KeyQ" is A plus 16.
KeyCode WebInputSource::MapKey(std::string_view code) {
    auto offset = [](KeyCode first, int n) { return static_cast<KeyCode>(static_cast<int>(first) + n); };
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return offset(KeyCode::A, code[3] - 'A');
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
        return offset(KeyCode::Alpha0, code[5] - '0');
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
        int n = 0;
        for (char c : code.substr(1)) {
            if (c < '0' || c > '9') return KeyCode::None;
            n = n * 10 + (c - '0');
        }
        // "F11" reads as 11 and becomes F1 plus 10; "F0" and "F13" give None.
        return n >= 1 && n <= 12 ? offset(KeyCode::F1, n - 1) : KeyCode::None;
    }
    static constexpr std::pair<std::string_view, KeyCode> kNamed[] = {
        {"Escape", KeyCode::Escape},
        {"BrowserBack", KeyCode::Escape},
        {"Space", KeyCode::Space},
        {"Enter", KeyCode::Return},
        {"NumpadEnter", KeyCode::Return},
        {"Tab", KeyCode::Tab},
        {"Backspace", KeyCode::Backspace},
        {"ShiftLeft", KeyCode::LeftShift},
        {"ControlLeft", KeyCode::LeftControl},
        {"AltLeft", KeyCode::LeftAlt},
        {"ArrowUp", KeyCode::UpArrow},
        {"ArrowDown", KeyCode::DownArrow},
        {"ArrowLeft", KeyCode::LeftArrow},
        {"ArrowRight", KeyCode::RightArrow},
    };
    for (const auto& [name, key] : kNamed)
        if (code == name) return key;
    return KeyCode::None;
}

} // namespace Engine
