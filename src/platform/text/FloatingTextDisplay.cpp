/*
 * Keeps the shown texts in one vector ordered from oldest to newest, each holding the index of its
 * style. The show methods check that index on entry and SetStyles drops texts whose index has
 * gone, so the later steps can index the style list without checking again. Each frame AfterUpdate
 * ages the texts and removes expired ones; height and opacity are not stored but worked out from
 * the age when Project runs.
 */
#include "platform/text/FloatingTextDisplay.h"

#include "platform/base/Assert.h"
#include "platform/render/Camera.h"
#include "platform/time/Clock.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace Engine {

namespace {

// Succeeds only when the entire text is one whole number that fits: "-12" passes, while "12a",
// "+5", "1.5" and an empty text fail.
bool ParseWhole(std::string_view text, long long& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

} // namespace

FloatingTextDisplay::FloatingTextDisplay(std::vector<FloatingTextStyle> styles)
    : _styles(std::move(styles)) {}

void FloatingTextDisplay::SetStyles(std::vector<FloatingTextStyle> styles) {
    _styles = std::move(styles);
    // Drawing and ageing index the styles unchecked, so a text whose number lies past the end of
    // the new list has to go now.
    std::erase_if(_texts,
                  [this](const FloatingText& t) { return t.style >= static_cast<int>(_styles.size()); });
}

const FloatingTextStyle& FloatingTextDisplay::StyleOf(int style, const char* operation) const {
    if (style < 0 || style >= static_cast<int>(_styles.size())) Fail(operation);
    return _styles[static_cast<std::size_t>(style)];
}

void FloatingTextDisplay::Show(std::string text, int style, Vector3 worldPosition) {
    // Called only for its range check; the returned style is not needed here.
    StyleOf(style, "FloatingTextDisplay::Show(): no style with that number (check the style file)");
    FloatingText t;
    t.text = std::move(text);
    t.style = style;
    t.origin = worldPosition;
    _texts.push_back(std::move(t));
}

void FloatingTextDisplay::ShowStacking(std::string text, int style, Vector3 worldPosition) {
    StyleOf(style, "FloatingTextDisplay::ShowStacking(): no style with that number (check the style file)");
    long long value = 0;
    bool numeric = ParseWhole(text, value);
    // A new stacking text is added only when this search finds none, so each style has at most
    // one.
    auto it = std::find_if(_texts.begin(), _texts.end(),
                           [style](const FloatingText& t) { return t.stacking && t.style == style; });
    if (it == _texts.end()) {
        FloatingText t;
        t.text = text;
        t.style = style;
        t.origin = worldPosition;
        t.stacking = true;
        t.base = std::move(text);
        t.sum = value;
        t.numeric = numeric;
        _texts.push_back(std::move(t));
        return;
    }
    FloatingText& t = *it;
    ++t.stackCount;
    // Showing "10" and then "5" gives "15". A following "Crit" ends the adding for good and gives
    // "10 x3", built from the first text and the number of calls, not from the sum.
    if (t.numeric && numeric) {
        t.sum += value;
        t.text = std::to_string(t.sum);
    } else {
        t.numeric = false;
        t.text = t.base + " x" + std::to_string(t.stackCount);
    }
    t.origin = worldPosition;
    t.age = 0.0f;
    // It is the newest text now: draw it over the others.
    std::rotate(it, it + 1, _texts.end());
}

void FloatingTextDisplay::Clear(int style) {
    std::erase_if(_texts, [style](const FloatingText& t) { return t.style == style; });
}

int FloatingTextDisplay::CountOfStyle(int style) const {
    return static_cast<int>(std::count_if(_texts.begin(), _texts.end(),
                                          [style](const FloatingText& t) { return t.style == style; }));
}

Vector3 FloatingTextDisplay::WorldPosition(const FloatingText& text) const {
    const FloatingTextStyle& s = _styles[static_cast<std::size_t>(text.style)];
    return text.origin + Vector3::Up() * (s.startHeight + s.riseSpeed * text.age);
}

float FloatingTextDisplay::Alpha(const FloatingText& text) const {
    const FloatingTextStyle& s = _styles[static_cast<std::size_t>(text.style)];
    float fadeStart = s.life - s.fadeTime;
    // With a life of 1 and a fade time of 0.3 the fade starts at 0.7, so at age 0.85 the result is
    // 0.5. The test for a zero fade time also keeps the division below from dividing by zero.
    if (text.age <= fadeStart || s.fadeTime <= 0.0f) return 1.0f;
    return Mathf::Clamp01(1.0f - (text.age - fadeStart) / s.fadeTime);
}

void FloatingTextDisplay::Advance(float scaledDelta, float unscaledDelta) {
    for (FloatingText& t : _texts)
        t.age += _styles[static_cast<std::size_t>(t.style)].unscaledTime ? unscaledDelta : scaledDelta;
    // Expiry is tested after ageing, so a text that reaches its life in this frame is no longer
    // there to be projected.
    std::erase_if(_texts, [this](const FloatingText& t) {
        return t.age >= _styles[static_cast<std::size_t>(t.style)].life;
    });
}

// Without a current clock the texts simply do not age.
void FloatingTextDisplay::AfterUpdate() {
    if (Clock* clock = Engine::Current<Clock>::TryGet())
        Advance(clock->DeltaTime(), clock->UnscaledDeltaTime());
}

void FloatingTextDisplay::Project(const Camera& camera, std::vector<ScreenText>& out) const {
    out.clear();
    for (const FloatingText& t : _texts) {
        Vector3 screen = camera.WorldToScreenPoint(WorldPosition(t));
        // Skips texts behind the camera or not beyond its near plane.
        if (screen.z <= camera.NearClipPlane()) continue;
        const FloatingTextStyle& s = _styles[static_cast<std::size_t>(t.style)];
        Color color = s.color;
        color.a *= Alpha(t);
        // The entry only views the string held in the display, so `out` must be used before the
        // texts are next changed.
        out.push_back({t.text, screen, s.fontSize, color, s.bold, t.style});
    }
}

} // namespace Engine
