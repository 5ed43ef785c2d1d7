/*
 * Exercises a GameStateManager that disposes the current state, makes the next one current,
 * initializes it and then raises CHANGE_STATE. The fixture installs the injector, the manager and
 * a Journal in one context, and each state receives the Journal by injection and writes its steps
 * there. The order of the journal entries is therefore the main evidence in these tests. Objects
 * the manager lets go of are destroyed when DeferredDelete is flushed, which the tests follow
 * through a count of destroyed states.
 */
#include "core/injection/Context.h"
#include "core/injection/InjectionError.h"
#include "core/injection/Injector.h"
#include "core/lifetime/DeferredDelete.h"
#include "core/states/GameStateManager.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace StateTests {

using Game::Core::Action;
using Game::Core::DeferredDelete;
using Game::States::GameState;
using Game::States::GameStateManager;

// What the states did, in order; installed in the context so states reach it by injection.
struct Journal {
    virtual ~Journal() = default;
    std::vector<std::string> entries;
    // Lets a test act from inside Initialize, for instance to switch again or to throw.
    std::function<void(GameState&)> onInitialize;
    void Write(std::string entry) { entries.push_back(std::move(entry)); }
};

class ProbeState : public GameState {
public:
    ~ProbeState() override { ++destroyed; }
    void Initialize() override {
        // There is no null check here, so a state has to be injected before it is initialized.
        _journal->Write(Name() + ".Initialize");
        if (_journal->onInitialize) _journal->onInitialize(*this);
    }
    void Dispose() override { _journal->Write(Name() + ".Dispose"); }
    virtual std::string Name() const = 0;
    Journal* GetJournal() const { return _journal; }
    // Runs on across tests, so they compare it with a value taken beforehand and not with zero.
    static inline int destroyed = 0;

protected:
    void Injections(Injection::Fields& f) override { f.Add(_journal); }
    Journal* _journal = nullptr;
};

class AlphaState final : public ProbeState {
public:
    std::string Name() const override { return "A"; }
};
class BetaState final : public ProbeState {
public:
    std::string Name() const override { return "B"; }
};
// Needs a service nobody installs.
struct Missing {
    virtual ~Missing() = default;
};
class NeedyState final : public ProbeState {
public:
    std::string Name() const override { return "N"; }

private:
    void Injections(Injection::Fields& f) override {
        f.Add(_missing);
        ProbeState::Injections(f);
    }
    Missing* _missing = nullptr;
};

struct StateFixture : testing::Test {
    DeferredDelete deferred;
    // Declared before the manager, so it is still open while the manager is being destroyed.
    DeferredDelete::Scope deferredScope{deferred};
    Injection::Context context;
    Injection::Injector injector{&context};
    GameStateManager manager;
    Journal journal;
    std::vector<GameState*> changes;

    StateFixture() {
        context.Install(&injector, &manager, &journal);
        // Comes after Install, since it injects the objects that are in the context by then.
        context.ApplyInstall();
        manager.CHANGE_STATE.Add(Action<GameState*>::Of<&StateFixture::OnChangeState>(this));
    }
    void OnChangeState(GameState* state) {
        changes.push_back(state);
        journal.Write("CHANGE_STATE");
    }
    // The cast holds because the states used in these tests all derive from ProbeState. A null
    // current state stays null.
    ProbeState* Current() const { return static_cast<ProbeState*>(manager.Current()); }
};

using Entries = std::vector<std::string>;

TEST_F(StateFixture, EnteringATypeAgainReusesItsCachedObject) {
    manager.SwitchToState<AlphaState>();
    ProbeState* first = Current();
    manager.SwitchToState<BetaState>();
    manager.SwitchToState<AlphaState>();
    // The object was disposed in between, so Dispose ends one run of a state and Initialize has to
    // be able to start another.
    EXPECT_EQ(Current(), first);
    EXPECT_EQ(journal.entries, (Entries{"A.Initialize", "CHANGE_STATE", "A.Dispose", "B.Initialize",
                                        "CHANGE_STATE", "B.Dispose", "A.Initialize", "CHANGE_STATE"}));
}

TEST_F(StateFixture, SwitchingToTheCurrentStateRestartsTheSameObject) {
    manager.SwitchToState<AlphaState>();
    ProbeState* first = Current();
    journal.entries.clear();
    changes.clear();
    manager.SwitchToState<AlphaState>();
    EXPECT_EQ(Current(), first);
    EXPECT_EQ(journal.entries, (Entries{"A.Dispose", "A.Initialize", "CHANGE_STATE"}));
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(StateFixture, ASwitchFromInsideInitializeNestsAndBothSwitchesReportTheInnerState) {
    journal.onInitialize = [this](GameState& state) {
        // The nested switch initializes a BetaState, which runs this hook again. Returning here
        // keeps it from switching without end.
        if (dynamic_cast<AlphaState*>(&state) == nullptr) return;
        manager.SwitchToState<BetaState>();
        // Control is back inside A's Initialize, although A has been disposed and B is already
        // current.
        journal.Write("A continues");
    };
    manager.SwitchToState<AlphaState>();
    EXPECT_EQ(journal.entries, (Entries{"A.Initialize", "A.Dispose", "B.Initialize", "CHANGE_STATE",
                                        "A continues", "CHANGE_STATE"}));
    ASSERT_EQ(changes.size(), 2u);
    // The outer switch began with A but also reports B, so it passes on whatever is current once
    // Initialize has returned.
    EXPECT_EQ(changes[0], Current());
    EXPECT_EQ(changes[1], Current());
    EXPECT_EQ(Current()->Name(), "B");
}

TEST_F(StateFixture, AfterDisposeEnteringATypeCreatesAFreshObjectAndTheOldOneGoesAtTheFlush) {
    manager.SwitchToState<AlphaState>();
    ProbeState* first = Current();
    int destroyedBefore = ProbeState::destroyed;
    manager.Dispose();
    EXPECT_EQ(manager.Current(), nullptr);
    EXPECT_EQ(journal.entries.back(), "A.Dispose");
    // Dispose only lets go of the state, and its destructor has not run yet.
    EXPECT_EQ(ProbeState::destroyed, destroyedBefore);

    manager.SwitchToState<AlphaState>();
    // The old object is still alive at this point, so the new one cannot have been given its
    // address and the comparison means something.
    EXPECT_NE(Current(), first);
    deferred.Flush();
    // Only the old object is freed, as the new one is still current.
    EXPECT_EQ(ProbeState::destroyed, destroyedBefore + 1);
}

TEST_F(StateFixture, LogsTheDottedFullTypeName) {
    std::vector<std::string> lines;
    auto previous = Engine::Logger::SetCapture([&](Engine::LogLevel level, std::string_view line) {
        if (level == Engine::LogLevel::Info) lines.emplace_back(line);
    });
    manager.SwitchToState<AlphaState>();
    // The capture writes to a local vector, so the previous one has to be put back before the test
    // returns.
    Engine::Logger::SetCapture(previous);
    EXPECT_EQ(lines, (std::vector<std::string>{"Change state StateTests.AlphaState"}));
}

TEST_F(StateFixture, SwitchesByARuntimeTypeThroughRegisteredFactories) {
    // A type_index cannot create an object by itself, so the type has to be registered before it
    // is switched to this way.
    manager.RegisterState<BetaState>();
    manager.SwitchToState(std::type_index(typeid(BetaState)));
    EXPECT_EQ(Current()->Name(), "B");

    // AlphaState was not registered. The switch must fail before it touches B, which the last
    // entry shows by not being B.Dispose.
    EXPECT_THROW(manager.SwitchToState(std::type_index(typeid(AlphaState))), std::invalid_argument);
    EXPECT_EQ(Current()->Name(), "B");
    EXPECT_EQ(journal.entries.back(), "CHANGE_STATE");
}

TEST_F(StateFixture, AMissingServiceFailsBeforeTheCurrentStateIsLeft) {
    manager.SwitchToState<AlphaState>();
    EXPECT_THROW(manager.SwitchToState<NeedyState>(), Injection::NotFoundError);
    EXPECT_EQ(Current()->Name(), "A");
    // Had A been left before the injection failed, the last entry would be A.Dispose.
    EXPECT_EQ(journal.entries.back(), "CHANGE_STATE");
}

TEST_F(StateFixture, AThrowingInitializeLeavesTheNewStateCurrentWithoutChangeState) {
    journal.onInitialize = [](GameState&) { throw std::runtime_error("boom"); };
    EXPECT_THROW(manager.SwitchToState<AlphaState>(), std::runtime_error);
    // The state becomes current before Initialize runs and stays so when that throws, while the
    // event after it is skipped.
    EXPECT_EQ(Current()->Name(), "A");
    EXPECT_TRUE(changes.empty());
}

TEST_F(StateFixture, AnOwnedInstanceIsInjectedNotCachedAndFreedAfterItWasLeft) {
    int destroyedBefore = ProbeState::destroyed;
    manager.SwitchToState(std::make_unique<BetaState>());
    EXPECT_EQ(Current()->GetJournal(), &journal);
    // Passes a second object of the same type, so the first one is left and not restarted.
    manager.SwitchToState(std::make_unique<BetaState>());
    EXPECT_EQ(ProbeState::destroyed, destroyedBefore);
    deferred.Flush();
    // One more than before, because the second instance is still current and is not freed.
    EXPECT_EQ(ProbeState::destroyed, destroyedBefore + 1);
}

} // namespace StateTests
