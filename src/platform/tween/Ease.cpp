/*
 * Gives callers the inline easing curves as an ordinary function, without exposing the easing
 * library.
 */
#include "platform/tween/Ease.h"

#include "platform/tween/EaseCurve.h"

namespace Engine {

float EaseValue(Ease ease, float t) {
    return EaseCurve(ease, t);
}

} // namespace Engine
