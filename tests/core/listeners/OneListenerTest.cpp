/*
 * Exercises a OneListener, which holds a handler at most once and can be changed while it is being
 * invoked. Removing a handler during an invocation leaves an empty slot that goes away when an
 * invocation completes, so Count and SlotCount can differ for a while. Probes write their names to
 * a journal and then run a hook that changes the listener. Most of the rules are checked by
 * invoking twice, first to see the effect on the running invocation and then to see the order it
 * leaves behind.
 */
#include "core/listeners/OneListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Game::Core::Action;
using Game::Core::OneListener;

// A handler that records its name and then does whatever the case asks of it.
struct Probe {
    std::string name;
    std::vector<std::string>* journal = nullptr;
    std::function<void()> onCall;
    bool once = false; // onCall runs on the first call only
    Probe(std::string n, std::vector<std::string>* j) : name(std::move(n)), journal(j) {}
    void OnCall() {
        journal->push_back(name);
        if (!onCall) return;
        // Called through a copy, because with once set the member is emptied before the hook runs.
        std::function<void()> call = onCall;
        if (once) onCall = nullptr;
        call();
    }
    Action<> Handler() { return Action<>::Of<&Probe::OnCall>(this); }
};

struct ListenerFixture {
    std::vector<std::string> journal;
    OneListener<> listener;
    Probe a{"a", &journal};
    Probe b{"b", &journal};
    Probe c{"c", &journal};
    Probe d{"d", &journal};

    std::vector<std::string> Invoke() {
        // Cleared first, so the returned names belong to this invocation alone.
        journal.clear();
        listener.Invoke();
        return journal;
    }
};

using Names = std::vector<std::string>;

TEST(OneListener, AddingARegisteredHandlerMovesItLastUnlessItIsAlone) {
    ListenerFixture f;
    f.listener.Add(f.a.Handler());
    f.listener.Add(f.a.Handler());
    EXPECT_EQ(f.listener.SlotCount(), 1u);
    EXPECT_EQ(f.Invoke(), (Names{"a"}));

    f.listener.Add(f.b.Handler());
    // The list is a, b at this point, so adding a again moves it behind b.
    f.listener.Add(f.a.Handler());
    EXPECT_EQ(f.listener.Count(), 2);
    EXPECT_EQ(f.Invoke(), (Names{"b", "a"}));
    EXPECT_EQ(f.listener.SlotCount(), 2u);
}

TEST(OneListener, RemovingAnUnknownHandlerDoesNothing) {
    ListenerFixture f;
    f.listener.Add(f.a.Handler());
    f.listener.Remove(f.b.Handler());
    EXPECT_EQ(f.listener.Count(), 1);
    EXPECT_EQ(f.Invoke(), (Names{"a"}));
}

TEST(OneListener, ChangesDuringInvokeFollowTheSlotRules) {
    struct Case {
        const char* name;
        std::function<void(ListenerFixture&)> arrange; // a, b, c are registered in that order first
        // Names recorded by the invocation during which the hook changes the listener.
        Names first;
        // Names recorded by the next invocation, which shows the order the change left.
        Names second;
    };
    const Case cases[] = {
        {"handler removes itself",
         [](ListenerFixture& f) { f.b.onCall = [&f] { f.listener.Remove(f.b.Handler()); }; },
         {"a", "b", "c"},
         {"a", "c"}},
        {"handler removes the next one",
         [](ListenerFixture& f) { f.a.onCall = [&f] { f.listener.Remove(f.b.Handler()); }; },
         {"a", "c"},
         {"a", "c"}},
        {"handler adds a new one",
         [](ListenerFixture& f) {
             // Limits the change to the first invocation, so the second one shows the order that a
             // single Add of d left.
             f.a.once = true;
             f.a.onCall = [&f] { f.listener.Add(f.d.Handler()); };
         },
         {"a", "b", "c"},
         {"a", "b", "c", "d"}},
        {"handler removes and re-adds one that already ran",
         [](ListenerFixture& f) {
             f.b.once = true;
             f.b.onCall = [&f] {
                 // By the time b runs, a has already been called. Putting it back places it behind
                 // c, but the running invocation does not call it a second time.
                 f.listener.Remove(f.a.Handler());
                 f.listener.Add(f.a.Handler());
             };
         },
         {"a", "b", "c"},
         {"b", "c", "a"}},
        {"handler re-adds one that already ran",
         [](ListenerFixture& f) {
             f.c.once = true;
             // Add alone moves a registered handler to the end, so the result matches a removal
             // followed by an Add.
             f.c.onCall = [&f] { f.listener.Add(f.a.Handler()); };
         },
         {"a", "b", "c"},
         {"b", "c", "a"}},
        {"handler removes everyone",
         [](ListenerFixture& f) {
             f.a.onCall = [&f] {
                 // Here a also removes itself, and b and c are gone before their turn, so only a
                 // is recorded and the second invocation calls nobody.
                 for (Probe* p : {&f.a, &f.b, &f.c}) f.listener.Remove(p->Handler());
             };
         },
         {"a"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture per case keeps hooks and slots from carrying over.
        ListenerFixture f;
        for (Probe* p : {&f.a, &f.b, &f.c}) f.listener.Add(p->Handler());
        c.arrange(f);
        EXPECT_EQ(f.Invoke(), c.first);
        // A complete invocation must leave one slot per live handler.
        EXPECT_EQ(f.listener.SlotCount(), static_cast<std::size_t>(f.listener.Count()))
            << "left an empty slot";
        EXPECT_EQ(f.Invoke(), c.second);
    }
}

TEST(OneListener, AThrowingHandlerStopsTheInvocationAndLeavesTheListConsistent) {
    ListenerFixture f;
    for (Probe* p : {&f.a, &f.b, &f.c}) f.listener.Add(p->Handler());
    // Empties a slot before b throws, so the exception arrives while the list still has something
    // to tidy up.
    f.a.onCall = [&f] { f.listener.Remove(f.c.Handler()); };
    f.b.onCall = [] { throw std::runtime_error("boom"); };
    EXPECT_THROW(f.listener.Invoke(), std::runtime_error);
    EXPECT_EQ(f.journal, (Names{"a", "b"}));
    // The emptied slot waits for the next complete invocation.
    EXPECT_EQ(f.listener.Count(), 2);
    EXPECT_EQ(f.listener.SlotCount(), 3u);

    // Both hooks go, so the next invocation can run to its end and drop the empty slot.
    f.a.onCall = nullptr;
    f.b.onCall = nullptr;
    EXPECT_EQ(f.Invoke(), (Names{"a", "b"}));
    EXPECT_EQ(f.listener.SlotCount(), 2u);
}

TEST(OneListener, PassesItsArguments) {
    struct Sum {
        int total = 0;
        void Add(int a, int b, int c, int d) { total += a + b + c + d; }
    } sum;
    OneListener<int, int, int, int> listener;
    listener.Add(Action<int, int, int, int>::Of<&Sum::Add>(&sum));
    listener.Invoke(1, 2, 3, 4);
    EXPECT_EQ(sum.total, 10);
}

} // namespace
