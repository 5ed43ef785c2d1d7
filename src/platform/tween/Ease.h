#pragma once
// Easing curves for tweens: map the played fraction of a tween (0..1) to the fraction of the way
// from the start value to the end value. The back curves overshoot, so values leave [0, 1] in between.
namespace Engine {

enum class Ease : unsigned char {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
};

// What a tween uses unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased fraction for a played fraction t in [0, 1]; 0 maps to 0 and 1 to 1 for every curve.
float EaseValue(Ease ease, float t);

} // namespace Engine
