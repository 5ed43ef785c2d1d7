#pragma once
// The floating combat-text display: short texts ("Headshot", "DOUBLE KILL", damage numbers) that
// appear at a world position in a numbered style, rise, fade and go. A stacking text does not pile
// up copies: while one of its style is still shown, showing another adds to it (numbers add up,
// other texts count "x2", "x3", ...), moves it to the new position and starts its life again.
//
// As a frame system it ages the texts after the updates; the renderer projects them through the
// main camera (Project) and draws them over the scene.
#include "platform/base/FrameSystem.h"
#include "platform/base/Current.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/text/FloatingTextStyle.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Camera;

struct FloatingText {
    std::string text; // as shown
    int style = 0;
    Vector3 origin;   // where it appeared
    float age = 0.0f; // seconds shown so far
    bool stacking = false;
    int stackCount = 1;
    std::string base;  // a stacking text's text before counting
    long long sum = 0; // a stacking number's total
    bool numeric = false;
};

struct ScreenText {
    std::string_view text;
    Vector3 position; // screen pixels, z the distance from the camera
    float fontSize;
    Color color; // alpha includes the fade
    bool bold;
    int style;
};

class FloatingTextDisplay final : public FrameSystem {
public:
    explicit FloatingTextDisplay(std::vector<FloatingTextStyle> styles = {});

    static FloatingTextDisplay& Current() { return Engine::Current<FloatingTextDisplay>::Get(); }
    static FloatingTextDisplay* TryCurrent() { return Engine::Current<FloatingTextDisplay>::TryGet(); }
    using Scope = Engine::Current<FloatingTextDisplay>::Scope;

    const std::vector<FloatingTextStyle>& Styles() const { return _styles; }
    // Texts already shown keep going with their new style settings.
    void SetStyles(std::vector<FloatingTextStyle> styles);

    void Show(std::string text, int style, Vector3 worldPosition);
    void ShowStacking(std::string text, int style, Vector3 worldPosition);
    void ClearAll() { _texts.clear(); }
    void Clear(int style);

    // Oldest first.
    const std::vector<FloatingText>& Texts() const { return _texts; }
    int CountOfStyle(int style) const;
    Vector3 WorldPosition(const FloatingText& text) const;
    // 1 until the fade starts, then down to 0 at the end of the life.
    float Alpha(const FloatingText& text) const;

    // Ages every text by the delta of its style's time and drops the expired ones.
    void Advance(float scaledDelta, float unscaledDelta);
    void AfterUpdate() override;

    // The texts in front of `camera`, in screen pixels, oldest first; `out` is cleared first.
    void Project(const Camera& camera, std::vector<ScreenText>& out) const;

private:
    const FloatingTextStyle& StyleOf(int style, const char* operation) const;

    std::vector<FloatingTextStyle> _styles;
    std::vector<FloatingText> _texts;
};

} // namespace Engine
