#pragma once
// A text label drawn in its rectangle: the string (line breaks allowed), font size in canvas
// units, colour and where in the rectangle the text sits.
#include "platform/ui/Graphic.h"

#include <string>

namespace Engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text final : public Graphic {
public:
    Text() : Graphic(Color{0.196f, 0.196f, 0.196f, 1.0f}) {}
    Text(const Text& other) = default;
    static void Describe(ComponentType<Text>& t);

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size; }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }
    bool Bold() const { return _bold; }
    void SetBold(bool bold) { _bold = bold; }

private:
    std::string _text;
    int _fontSize = 14;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _bold = false;
};

} // namespace Engine
