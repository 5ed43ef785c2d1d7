#pragma once
// A scene-wide event for tools that tint the shared skin: the first Actions component that starts
// becomes the instance, until it is destroyed.
#include "core/listeners/Event.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace Game {

class Actions final : public Engine::Component {
public:
    Actions() = default;
    // A copy has no subscribers.
    Actions(const Actions& other) : Engine::Component(other) {}

    static Actions* Instance() { return _instance; }

    Core::Event<Engine::Color> onSetSkinColour;
    void OnSetSkinColourEvent(Engine::Color color) { onSetSkinColour.Invoke(color); }

    void Start() override;
    void OnDestroy() override;

private:
    static inline Actions* _instance = nullptr;
};

} // namespace Game
