#pragma once
// An engine clock on time that moves only when told, current for the fixture's life.
#include "platform/time/Clock.h"

#include <memory>

namespace TestSupport {

struct ManualClock {
    ManualClock() : ManualClock(std::make_unique<Engine::ManualTimeSource>()) {}
    explicit ManualClock(std::unique_ptr<Engine::ManualTimeSource> s)
        : source(s.get()), clock(std::move(s)), scope(clock) {}

    // Advances time by `seconds` and starts a frame at the new time.
    void Frame(double seconds) {
        source->Advance(seconds);
        clock.BeginFrame();
    }

    Engine::ManualTimeSource* source;
    Engine::Clock clock;
    Engine::Clock::Scope scope;
};

} // namespace TestSupport
