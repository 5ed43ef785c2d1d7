#pragma once
// The UI's side of input for a run: it knows the enabled root canvases, answers "which widgets
// are under this screen point" and turns pointer presses and releases into button clicks.
//
// Hit test: every raycast-target graphic of an active object whose screen rectangle holds the
// point, topmost first (higher sorting order first; within a canvas later siblings and children
// before earlier ones and their parents).
//
// Clicks: Process() runs once a frame after Input::BeginFrame. A press picks the button on the
// topmost widget hit or its nearest ancestor with an enabled button (the topmost widget blocks
// what lies under it); the release clicks that button if the pointer is still over it. It does
// not depend on game time, so buttons work while the time scale is 0. Click listeners of the event
// system hear every click of every button (the tap sound), just before the button's own listeners.
#include "platform/base/Current.h"
#include "platform/math/Vector2.h"
#include "platform/scene/GameObject.h"

#include <functional>
#include <vector>

namespace Engine {

class Button;
class Canvas;
class Graphic;
class Input;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

class EventSystem {
public:
    EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;
    ~EventSystem();

    static EventSystem& Current() { return Engine::Current<EventSystem>::Get(); }
    static EventSystem* TryCurrent() { return Engine::Current<EventSystem>::TryGet(); }
    using Scope = Engine::Current<EventSystem>::Scope;

    // Enabled root canvases in drawing order: ascending sorting order, ties in joining order.
    const std::vector<Canvas*>& Canvases() const;
    // `out` is cleared first.
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) const;
    // The first T on a hit object or one of its ancestors, in hit order; null when none.
    template <class T>
    T* FindUnder(Vector2 screenPoint) const {
        RaycastAll(screenPoint, _scratch);
        for (const RaycastResult& r : _scratch)
            if (T* t = r.gameObject->GetComponentInParent<T>()) return t;
        return nullptr;
    }
    // The button a press at this point would press, or null.
    Button* ButtonAt(Vector2 screenPoint) const;

    void Process(const Input& input);
    Button* PressedButton() const { return _pressed; }

    using ClickListener = std::function<void(Button&)>;
    // Returns the id RemoveClickListener takes.
    int AddClickListener(ClickListener listener);
    void RemoveClickListener(int id);

    // Called by canvases (join the current event system when enabled) and buttons.
    static void Join(Canvas& canvas);
    static void Leave(Canvas& canvas);
    void Forget(Button& button);

private:
    friend class Canvas;

    std::vector<Canvas*> _canvases; // in joining order
    mutable std::vector<Canvas*> _sorted;
    mutable bool _canvasesDirty = false;
    mutable std::vector<RaycastResult> _scratch;
    mutable std::vector<Graphic*> _graphics;
    Button* _pressed = nullptr;
    struct ClickEntry {
        int id;
        ClickListener call;
    };
    std::vector<ClickEntry> _clickListeners;
    int _nextClickId = 1;
};

} // namespace Engine
