/*
 * Holds a label's text settings, reads them from scene fields and is in the render world while
 * enabled. The destructor leaves as well, even for a label that never joined.
 */
#include "platform/render/TextLabel.h"

#include "platform/render/RenderWorld.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneValue.h"

namespace Engine {

TextLabel::TextLabel() {
    SetReceivesFrameCalls(false);
}

TextLabel::TextLabel(const TextLabel& other)
    : Component(other), _text(other._text), _fontSize(other._fontSize), _color(other._color),
      _bold(other._bold) {}

TextLabel::~TextLabel() {
    RenderWorld::Leave(*this);
}

void TextLabel::Describe(ComponentType<TextLabel>& t) {
    t.Field("Text", &TextLabel::_text)
        .Custom("FontSize",
                [](TextLabel& label, const SceneValue& value) {
                    float size = value.AsFloat();
                    // Written as a negated comparison so that NaN is refused along with zero and
                    // negative sizes. SetFontSize() makes no such check.
                    if (!(size > 0.0f)) value.Fail("expected a font size above 0");
                    label._fontSize = size;
                })
        .Field("Color", &TextLabel::_color)
        .Field("Bold", &TextLabel::_bold);
}

void TextLabel::OnEnable() {
    RenderWorld::Join(*this);
}

void TextLabel::OnDisable() {
    RenderWorld::Leave(*this);
}

} // namespace Engine
