/*
 * Translates SDL events into engine input events and holds them in a queue until Poll delivers
 * them. Handle picks the event kind, converts positions with the sizes last given to
 * SetWindowSize, and swaps SDL's finger ids and key codes for the engine's. The sizes must
 * therefore be current before an event is handled, because the pixel position is fixed at that
 * moment and not at delivery.
 */
#include "platform/gl/SdlInputSource.h"

#include "platform/input/Input.h"

#include <algorithm>

namespace Engine {

void SdlInputSource::SetWindowSize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    // At least 1, because MousePixel divides by the window size and a size may be reported as 0.
    _windowWidth = static_cast<float>(std::max(windowWidth, 1));
    _windowHeight = static_cast<float>(std::max(windowHeight, 1));
    _drawableWidth = static_cast<float>(std::max(drawableWidth, 1));
    _drawableHeight = static_cast<float>(std::max(drawableHeight, 1));
}

Vector2 SdlInputSource::MousePixel(int x, int y) const {
    float sx = _drawableWidth / _windowWidth, sy = _drawableHeight / _windowHeight;
    // Flips y, since SDL counts down from the top. In a 540 x 960 window with a 1080 x 1920
    // drawable, the mouse at (270, 0) becomes (540, 1919).
    return {static_cast<float>(x) * sx, _drawableHeight - 1.0f - static_cast<float>(y) * sy};
}

Vector2 SdlInputSource::TouchPixel(float x, float y) const {
    // Scaling by size minus one keeps 0..1 inside the drawable: at 540 x 960, (0, 0) gives (0,
    // 959) and (1, 1) gives (539, 0).
    return {x * (_drawableWidth - 1.0f), (1.0f - y) * (_drawableHeight - 1.0f)};
}

int SdlInputSource::FingerId(SDL_FingerID finger, bool release) {
    auto it =
        std::find_if(_fingers.begin(), _fingers.end(), [&](const auto& f) { return f.first == finger; });
    int id;
    if (it != _fingers.end()) {
        // Read before the erase, which invalidates the iterator.
        id = it->second;
        if (release) _fingers.erase(it);
    } else {
        id = _nextFinger++;
        if (!release) _fingers.emplace_back(finger, id);
    }
    // Numbers start over only when no finger is left. If fingers 0 and 1 are down and 0 lifts, the
    // next one gets 2, so it cannot be mistaken for either.
    if (_fingers.empty()) _nextFinger = 0;
    return id;
}

namespace {

// SDL numbers the middle button before the right one, the engine the other way round, hence a
// table. The -1 makes Handle turn down further buttons.
int MouseButton(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

} // namespace

bool SdlInputSource::Handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int button = MouseButton(e.button.button);
        if (e.button.which == SDL_TOUCH_MOUSEID || button < 0) return false;
        _pending.Push({e.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp, button,
                       MousePixel(e.button.x, e.button.y)});
        return true;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
        _pending.Push({Kind::PointerMove, 0, MousePixel(e.motion.x, e.motion.y)});
        return true;
    case SDL_FINGERDOWN:
        _pending.Push(
            {Kind::FingerDown, FingerId(e.tfinger.fingerId, false), TouchPixel(e.tfinger.x, e.tfinger.y)});
        return true;
    case SDL_FINGERMOTION:
        _pending.Push(
            {Kind::FingerMove, FingerId(e.tfinger.fingerId, false), TouchPixel(e.tfinger.x, e.tfinger.y)});
        return true;
    case SDL_FINGERUP:
        // Passing true forgets the finger, yet this event still carries the id it had while down.
        _pending.Push(
            {Kind::FingerUp, FingerId(e.tfinger.fingerId, true), TouchPixel(e.tfinger.x, e.tfinger.y)});
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        KeyCode key = MapKey(e.key.keysym.sym);
        if (key == KeyCode::None || e.key.repeat) return false;
        // The key code travels in the same integer that holds the button or finger id for other
        // kinds.
        _pending.Push(
            {e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, static_cast<int>(key), Vector2::Zero()});
        return true;
    }
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            // For a focus event the integer is 0 for lost and 1 for regained. Minimising may queue
            // two losses in a row, one for each SDL event.
            _pending.Push({Kind::Focus, 0, Vector2::Zero()});
            return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            _pending.Push({Kind::Focus, 1, Vector2::Zero()});
            return true;
        default:
            return false;
        }
    case SDL_APP_WILLENTERBACKGROUND: // a phone's home button
        _pending.Push({Kind::Focus, 0, Vector2::Zero()});
        return true;
    default:
        return false;
    }
}

void SdlInputSource::Poll(Input& input) {
    _pending.DeliverTo(input);
}

KeyCode SdlInputSource::MapKey(SDL_Keycode key) {
    // Maps by offset, so the letters of KeyCode must stay consecutive: SDLK_c lies 2 after SDLK_a
    // and becomes KeyCode::A + 2. The digits and function keys below rely on the same.
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: // a phone's back button
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    default:
        return KeyCode::None;
    }
}

} // namespace Engine
