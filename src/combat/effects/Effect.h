#pragma once
// A short-lived combat effect: a pooled scene object (particles, sprites, a few boxes) that plays
// its content when the pool activates it. The effect module gives it an end time in game seconds
// and returns it to its pool at the first POST_TICK past that time, so slow motion stretches its
// life in real time as it stretches the effect's own particles.
//
// Each kind is a component type of its own (EffectViews.h) so the module's pool hands out one kind
// by type; only the helicopter's wreck (ExplosionLoopEffectView) has behaviour of its own.
#include "platform/scene/Component.h"

namespace Game {

class Effect : public Engine::Component {
public:
    ~Effect() override = default;

    // Game seconds; the effect is released once game time exceeds it.
    float EndTime = 0.0f;

protected:
    Effect() { SetReceivesFrameCalls(false); }
    Effect(const Effect& other) = default;
};

} // namespace Game
