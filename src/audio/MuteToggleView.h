#pragma once
// A sound on/off button on a HUD screen (the menu and the pause screen carry one each). The view
// only raises Toggled when its button is clicked while it is shown, and shows the state it is
// given; the sound module owns the setting and decides.
#include "core/listeners/Event.h"
#include "platform/scene/Component.h"

#include <string>

namespace Engine {
class Button;
class Text;
} // namespace Engine

namespace Game::Audio {

class MuteToggleView : public Engine::Component {
public:
    MuteToggleView();
    ~MuteToggleView() override;
    MuteToggleView(const MuteToggleView& other);
    // Scene fields: "Button", "Label", and the label's two texts "SoundOnText", "SoundOffText".
    static void Describe(Engine::ComponentType<MuteToggleView>& t);

    Game::Core::Event<> Toggled;

    void ShowMuted(bool muted);
    Engine::Button* Button() const { return _button; }
    const std::string& LabelText() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Button* _button = nullptr;
    Engine::Text* _label = nullptr;
    std::string _soundOnText = "SOUND ON";
    std::string _soundOffText = "SOUND OFF";
    int _listener = 0;
};

} // namespace Game::Audio
