// Per-frame costs of the core framework: raising the clock's TICK to many handlers, raising a hub
// event, and ticking a delayer whose items are not due yet. Every benchmark reports the heap
// allocations it made per frame (AllocationCounter); all should be 0.
#include "AllocationCounter.h"

#include "core/listeners/Event.h"
#include "core/timer/Timer.h"
#include "core/timer/TimerDelayer.h"
#include "platform/time/Clock.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using Game::Core::Action;

constexpr int kHandlers = 10'000;

// The clock owns the time source, and the raw pointer stays behind to move it. That pointer has to
// be taken before the unique_ptr is moved into the clock, so the order of the members matters.
struct Frames {
    Engine::ManualTimeSource* source;
    Engine::Clock clock;
    Engine::Clock::Scope scope;
    Frames() : Frames(std::make_unique<Engine::ManualTimeSource>()) {}
    explicit Frames(std::unique_ptr<Engine::ManualTimeSource> s)
        : source(s.get()), clock(std::move(s)), scope(clock) {}
    // The source moves before the frame begins, so the new frame can see the added sixtieth of a
    // second.
    void Next() {
        source->Advance(1.0 / 60.0);
        clock.BeginFrame();
    }
};

struct Listener {
    int calls = 0;
    void OnTICK() { ++calls; }
    void OnEvent(int value) { calls += value; }
};

// Reports what the timed loop allocated, per iteration.
class AllocationMeter {
public:
    explicit AllocationMeter(benchmark::State& state) : _state(state) {}
    // The result is written on destruction, so the braces around each timed loop decide what is
    // counted: subscriptions made before them and counters added after them stay out.
    ~AllocationMeter() {
        double perFrame = static_cast<double>(_scope.Count()) / static_cast<double>(_state.iterations());
        _state.counters["allocs_per_frame"] = benchmark::Counter(perFrame);
    }

private:
    benchmark::State& _state;
    Bench::AllocationScope _scope;
};

void TimerTick(benchmark::State& state) {
    Frames frames;
    Game::Core::Timer timer;
    // Sized once and not grown afterwards, because the handlers hold the addresses of its
    // elements.
    std::vector<Listener> listeners(kHandlers);
    for (Listener& l : listeners) timer.TICK.Add(Action<>::Of<&Listener::OnTICK>(&l));
    {
        AllocationMeter meter(state);
        for (auto _ : state) {
            frames.Next();
            timer.Update();
        }
    }
    benchmark::DoNotOptimize(listeners.front().calls);
    state.counters["handlers"] = kHandlers;
    // Rate and invert together give time divided by handler calls: 1,000 iterations over 10,000
    // handlers in 0.02 s is 2e-9, printed as 2n.
    state.counters["ns_per_handler"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kHandlers,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(TimerTick)->Name("Timer.Update/TICK/10000_handlers")->Unit(benchmark::kMicrosecond);

// The same load as TimerTick but with no clock or timer around it, so the two can be compared for
// what those add.
void EventRaise(benchmark::State& state) {
    Game::Core::Event<int> event;
    std::vector<Listener> listeners(kHandlers);
    for (Listener& l : listeners) event.Add(Action<int>::Of<&Listener::OnEvent>(&l));
    {
        AllocationMeter meter(state);
        for (auto _ : state) event.Invoke(1);
    }
    // Reading a listener's total keeps the compiler from treating the handlers' work as unused.
    benchmark::DoNotOptimize(listeners.front().calls);
    state.counters["ns_per_handler"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kHandlers,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(EventRaise)->Name("Event.Invoke/10000_handlers")->Unit(benchmark::kMicrosecond);

// A handler that unsubscribes and subscribes again from inside every raise: the copy-on-write
// buffers settle, so this allocates nothing once warm.
struct Resubscriber {
    Game::Core::Event<int>* event;
    void OnEvent(int) {
        // The action is rebuilt from the same method and object, so it stands for the subscription
        // already in the event. Adding it back leaves one subscription for the next raise.
        event->Remove(Action<int>::Of<&Resubscriber::OnEvent>(this));
        event->Add(Action<int>::Of<&Resubscriber::OnEvent>(this));
    }
};

void EventRaiseWithResubscribe(benchmark::State& state) {
    Game::Core::Event<int> event;
    std::vector<Listener> listeners(100);
    for (Listener& l : listeners) event.Add(Action<int>::Of<&Listener::OnEvent>(&l));
    Resubscriber resubscriber{&event};
    event.Add(Action<int>::Of<&Resubscriber::OnEvent>(&resubscriber));
    event.Invoke(1); // warm the spare buffer
    {
        AllocationMeter meter(state);
        for (auto _ : state) event.Invoke(1);
    }
    benchmark::DoNotOptimize(listeners.front().calls);
}
BENCHMARK(EventRaiseWithResubscribe)->Name("Event.Invoke/100_handlers_one_resubscribing");

// Queues the items before the meter opens, so only ticking is counted. The delay is far longer
// than a frame step, which keeps the items waiting while the loop runs.
void DelayerTickNoneDue(benchmark::State& state) {
    Frames frames;
    Game::Utilities::TimerDelayer delayer;
    Listener listener;
    auto pending = static_cast<int>(state.range(0));
    for (int i = 0; i < pending; ++i) delayer.DelayAction(1.0e6f, Action<>::Of<&Listener::OnTICK>(&listener));
    {
        AllocationMeter meter(state);
        for (auto _ : state) {
            frames.Next();
            benchmark::DoNotOptimize(delayer.Tick());
        }
    }
    state.counters["pending"] = pending;
}
// Two queue sizes, 10 and 1,000, show how the cost of a tick grows with the number of items
// waiting.
BENCHMARK(DelayerTickNoneDue)->Name("TimerDelayer.Tick/pending_none_due")->Arg(10)->Arg(1000);

} // namespace
