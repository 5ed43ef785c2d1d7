/*
 * Reduces the platform input to a single press whose phase callers poll. Touch derives the new
 * phase from the previous one and the current press state, and IsPressedTouch goes through it, so
 * either call can be the one that advances the phase.
 */
#include "ui/InputManager.h"

#include "platform/input/Input.h"
#include "platform/time/Clock.h"

namespace Game::Managers {

InputManager::InputManager() {
    if (Engine::Input* input = Engine::Input::TryCurrent()) input->SetMultiTouchEnabled(true);
}

InputManager::~InputManager() = default;

bool InputManager::IsPressed() const {
    const Engine::Input* input = Engine::Input::TryCurrent();
    return input && _isActive && input->GetMouseButton(0) && input->TouchCount() < 2;
}

Engine::Vector3 InputManager::PointerPosition() {
    const Engine::Input* input = Engine::Input::TryCurrent();
    // With no current input the pointer reads as the zero vector, and IsPressed reads as released.
    return input ? input->MousePosition() : Engine::Vector3{};
}

TouchPhase InputManager::Touch() {
    // The override leaves _touch and _revision alone, so normal polling later continues from the
    // phase held before it.
    if (IsOverridePosition) return OverrideTouch;
    int frame = Engine::Clock::Current().FrameCount();
    if (frame != _revision) {
        _revision = frame;
        if (IsPressed()) {
            // Reads in frames 10, 11 and 12 with the finger lifted before 12 give Began, Moved,
            // Ended. Frames in which nobody reads do not count, so Began can last until the next
            // read.
            _touch = _touch == TouchPhase::Began || _touch == TouchPhase::Moved ? TouchPhase::Moved
                                                                                : TouchPhase::Began;
        } else {
            _touch = _touch == TouchPhase::Ended || _touch == TouchPhase::Canceled ? TouchPhase::Canceled
                                                                                   : TouchPhase::Ended;
        }
    }
    return _touch;
}

bool InputManager::IsPressedTouch() {
    TouchPhase touch = Touch();
    return touch == TouchPhase::Began || touch == TouchPhase::Moved || touch == TouchPhase::Stationary;
}

Engine::Vector3 InputManager::ScreenPosition() const {
    return IsOverridePosition ? OverridePosition : PointerPosition();
}

std::vector<Engine::RaycastResult> InputManager::GetRaycastResults(Engine::Vector2 position) const {
    std::vector<Engine::RaycastResult> results;
    if (const Engine::EventSystem* events = Engine::EventSystem::TryCurrent())
        events->RaycastAll(position, results);
    return results;
}

} // namespace Game::Managers
