#pragma once
// The easing curves themselves, inline so the tween loop can fold them in. Private to the tween
// module: it is the only one that sees tweeny, whose easing header needs <cstdint> first on GCC 12.
#include "platform/tween/Ease.h"

#include <cstdint>
#include <tweeny/easing.h>

namespace Engine {

// Forced inline: the per-frame tween loop spends most of its time here otherwise.
[[gnu::always_inline]] inline float EaseCurve(Ease ease, float t) {
    using E = tweeny::easing;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return E::quadraticIn.run(t, 0.0f, 1.0f);
    case Ease::OutQuad:
        return E::quadraticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutQuad:
        return E::quadraticInOut.run(t, 0.0f, 1.0f);
    case Ease::InCubic:
        return E::cubicIn.run(t, 0.0f, 1.0f);
    case Ease::OutCubic:
        return E::cubicOut.run(t, 0.0f, 1.0f);
    case Ease::InOutCubic:
        return E::cubicInOut.run(t, 0.0f, 1.0f);
    case Ease::InSine:
        return E::sinusoidalIn.run(t, 0.0f, 1.0f);
    case Ease::OutSine:
        return E::sinusoidalOut.run(t, 0.0f, 1.0f);
    case Ease::InOutSine:
        return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
    case Ease::InBack:
        return E::backIn.run(t, 0.0f, 1.0f);
    case Ease::OutBack:
        return E::backOut.run(t, 0.0f, 1.0f);
    case Ease::InOutBack:
        return E::backInOut.run(t, 0.0f, 1.0f);
    }
    return t;
}

} // namespace Engine
