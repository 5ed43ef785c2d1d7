#pragma once
// A clickable widget. The event system presses it when a pointer goes down over it (the topmost
// widget hit, or an ancestor of it) and clicks it when the pointer comes up over it again. Click
// listeners are kept by id: views add theirs when shown and remove them all when hidden.
//
// A listener may remove listeners, hide the button's view or destroy objects while the click runs:
// listeners removed during the click are not called any more, the others still are.
#include "platform/math/Color.h"
#include "platform/scene/Component.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Graphic;

struct ButtonColors {
    Color normal = Color::White();
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};

    static void Describe(FieldList<ButtonColors>& t);
};

class Button final : public Component {
public:
    using Listener = std::function<void()>;

    Button();
    static void Describe(ComponentType<Button>& t);
    // Settings are copied; listeners are not (they belong to whoever added them).
    Button(const Button& other);
    ~Button() override;

    // Returns the id RemoveListener takes.
    int AddListener(Listener listener);
    void RemoveListener(int id);
    void RemoveAllListeners();
    int ListenerCount() const { return static_cast<int>(_listeners.size()); }

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // Held down by the pointer right now.
    bool IsPressed() const { return _pressed; }

    // The graphic the state colours tint; the first graphic on this object when unset.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { _targetGraphic = graphic; }
    const ButtonColors& Colors() const { return _colors; }
    void SetColors(ButtonColors colors) { _colors = colors; }
    // The tint to multiply the target graphic's colour with this frame.
    Color CurrentTint() const;

    // Runs the listeners, if the button is active, enabled and interactable.
    void Click();

    void OnDisable() override;
    void RemapReferences(const ReferenceMap& map) override;

private:
    friend class EventSystem;
    struct Entry {
        int id;
        std::shared_ptr<Listener> call;
    };
    bool HasListener(int id) const;

    std::vector<Entry> _listeners;
    int _nextId = 1;
    bool _interactable = true;
    bool _pressed = false;
    Graphic* _targetGraphic = nullptr;
    ButtonColors _colors;
};

} // namespace Engine
