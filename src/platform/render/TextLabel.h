#pragma once
// A line of text that stands at its object's world position, drawn over the scene the way the
// floating texts are (projected through the main camera, centred on the point, with a dark rim),
// but for as long as the object is active: signs and titles that belong to something in the world.
// Its font size is in pixels of the default 540 x 960 window and scales with the screen's height.
#include "platform/math/Color.h"
#include "platform/render/RenderSlot.h"
#include "platform/scene/Component.h"

#include <string>

namespace Engine {

class TextLabel final : public Component {
public:
    static constexpr float kDefaultFontSize = 32.0f;

    TextLabel();
    TextLabel(const TextLabel& other);
    ~TextLabel() override;

    // Scene fields: "Text", "FontSize", "Color", "Bold".
    static void Describe(ComponentType<TextLabel>& t);

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool Bold() const { return _bold; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    std::string _text;
    float _fontSize = kDefaultFontSize;
    Color _color = Color::White();
    bool _bold = false;
    RenderSlot _slot;
};

} // namespace Engine
