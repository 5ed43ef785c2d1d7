#pragma once
// The one-finger press model the game plays with, over the platform input. Users poll it from their
// own clock handlers; it raises nothing. The phase advances at most once a frame, lazily, on the
// first read of Touch in that frame, so every reader in a frame sees the same phase:
//
//   finger down   -> Began (one updated frame), then Moved
//   finger up     -> Ended (one updated frame), then Canceled
//
// Two or more fingers, or the input switched off, count as released. IsTouchedByView<T> asks the
// UI hit test whether the pointer is over an object with a T on it or on an ancestor; the game
// asks with T = Engine::Canvas, "is the pointer over the on-screen UI".
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/EventSystem.h"
#include "ui/TouchPhase.h"

#include <vector>

namespace Game::Managers {

class InputManager {
public:
    // Switches the platform's multi-touch input on (when an input is current).
    InputManager();
    virtual ~InputManager();
    InputManager(const InputManager&) = delete;
    InputManager& operator=(const InputManager&) = delete;

    // The input switch: while off the pointer counts as released.
    bool IsActive() const { return _isActive; }
    void SetActive(bool value) { _isActive = value; }

    // The phase of the current frame, or OverrideTouch while overriding.
    TouchPhase Touch();
    bool IsPressedTouch();
    // Pixels from the bottom-left corner, z = 0; OverridePosition while overriding.
    Engine::Vector3 ScreenPosition() const;

    template <class T>
    bool IsTouchedByView() {
        Engine::Vector3 pointer = PointerPosition();
        _raycastResults = GetRaycastResults({pointer.x, pointer.y});
        for (const Engine::RaycastResult& result : _raycastResults)
            if (result.gameObject->GetComponentInParent<T>() != nullptr) return true;
        return false;
    }
    // Every UI element under the screen position, topmost first; empty without an event system.
    std::vector<Engine::RaycastResult> GetRaycastResults(Engine::Vector2 position) const;
    const std::vector<Engine::RaycastResult>& RaycastResults() const { return _raycastResults; }

    // Scripted input: when set, Touch and ScreenPosition report the override values.
    bool IsOverridePosition = false;
    Engine::Vector3 OverridePosition;
    TouchPhase OverrideTouch = TouchPhase::Canceled;

private:
    bool IsPressed() const;
    static Engine::Vector3 PointerPosition();

    bool _isActive = true;
    std::vector<Engine::RaycastResult> _raycastResults;
    TouchPhase _touch = TouchPhase::Canceled;
    int _revision = -1;
};

} // namespace Game::Managers
