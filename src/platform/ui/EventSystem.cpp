/*
 * Finds the widget under the pointer and turns a press and release over the same button into a
 * click. Canvases join and leave a list that is re-sorted only when marked dirty; Process
 * hit-tests through ButtonAt, which takes the first result of RaycastAll. The pressed button is
 * remembered here and flagged in the button itself, and Forget clears both sides.
 */
#include "platform/ui/EventSystem.h"

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

EventSystem::EventSystem() = default;

EventSystem::~EventSystem() {
    // Canvases may outlive the event system; with the pointer cleared, their later Leave returns
    // at once.
    for (Canvas* c : _canvases) c->_eventSystem = nullptr;
}

void EventSystem::Join(Canvas& canvas) {
    EventSystem* events = TryCurrent();
    if (!events || canvas._eventSystem) return;
    // A canvas inside another draws as part of it.
    GameObject* parent = canvas.GetGameObject().ParentObject();
    if (parent && parent->GetComponentInParent<Canvas>()) return;
    canvas._eventSystem = events;
    events->_canvases.push_back(&canvas);
    events->_canvasesDirty = true;
}

void EventSystem::Leave(Canvas& canvas) {
    EventSystem* events = canvas._eventSystem;
    if (!events) return;
    std::erase(events->_canvases, &canvas);
    events->_canvasesDirty = true;
    canvas._eventSystem = nullptr;
}

void EventSystem::Forget(Button& button) {
    button._pressed = false;
    if (_pressed == &button) _pressed = nullptr;
}

const std::vector<Canvas*>& EventSystem::Canvases() const {
    if (_canvasesDirty) {
        _sorted = _canvases;
        // Stable sorting keeps canvases of equal order in joining order, so the one that joined
        // last is hit first.
        std::stable_sort(_sorted.begin(), _sorted.end(), [](const Canvas* a, const Canvas* b) {
            return a->SortingOrder() < b->SortingOrder();
        });
        _canvasesDirty = false;
    }
    return _sorted;
}

void EventSystem::RaycastAll(Vector2 point, std::vector<RaycastResult>& out) const {
    out.clear();
    const auto& canvases = Canvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        // The hit test needs rectangles that fit the current screen.
        if (canvas->NeedsLayout()) canvas->UpdateLayout();
        canvas->CollectGraphics(_graphics);
        for (auto g = _graphics.rbegin(); g != _graphics.rend(); ++g) {
            Graphic* graphic = *g;
            if (!graphic->RaycastTarget()) continue;
            RectTransform* rect = graphic->GetComponent<RectTransform>();
            if (rect && rect->ContainsScreenPoint(point))
                out.push_back({&graphic->GetGameObject(), graphic, canvas});
        }
    }
}

Button* EventSystem::ButtonAt(Vector2 point) const {
    RaycastAll(point, _scratch);
    if (_scratch.empty()) return nullptr;
    // Only the topmost hit counts: if neither it nor an ancestor has an enabled button, buttons
    // beneath it stay unreachable. A non-interactable button is still returned, so the press does
    // not pass to a button behind it.
    for (GameObject* o = _scratch.front().gameObject; o; o = o->ParentObject())
        if (Button* b = o->GetComponent<Button>(); b && b->Enabled()) return b;
    return nullptr;
}

void EventSystem::Process(const Input& input) {
    Vector3 pointer = input.MousePosition();
    Vector2 point{pointer.x, pointer.y};
    if (input.GetMouseButtonDown(0)) {
        if (_pressed) Forget(*_pressed);
        Button* b = ButtonAt(point);
        if (b && b->Interactable()) {
            _pressed = b;
            b->_pressed = true;
        }
    }
    if (input.GetMouseButtonUp(0) && _pressed) {
        Button* b = _pressed;
        // The press ends before the hit test, so releasing elsewhere cancels it and listeners
        // already see the button unpressed.
        Forget(*b);
        if (ButtonAt(point) == b) {
            if (b->IsActiveAndEnabled() && b->Interactable())
                for (std::size_t i = 0; i < _clickListeners.size(); ++i) _clickListeners[i].call(*b);
            b->Click();
        }
    }
}

int EventSystem::AddClickListener(ClickListener listener) {
    _clickListeners.push_back({_nextClickId, std::move(listener)});
    return _nextClickId++;
}

void EventSystem::RemoveClickListener(int id) {
    std::erase_if(_clickListeners, [id](const ClickEntry& e) { return e.id == id; });
}

} // namespace Engine
