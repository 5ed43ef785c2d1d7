/*
 * Exercises an Event that calls its handlers in the order they were added, with particular
 * attention to changes made while it is being raised. A Probe writes its name and the raised value
 * to a shared journal, so probe a raised with 1 writes "a1". Its onCall hook then lets a test
 * change or raise the event from inside a handler.
 */
#include "core/listeners/Event.h"
#include "core/listeners/ActionExtentions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Game::Core::Action;
using Game::Core::ActionExtentions;
using Game::Core::Event;

struct Probe {
    std::string name;
    std::vector<std::string>* journal = nullptr;
    std::function<void()> onCall;
    Probe(std::string n, std::vector<std::string>* j) : name(std::move(n)), journal(j) {}
    void OnEvent(int value) {
        journal->push_back(name + std::to_string(value));
        if (onCall) onCall();
    }
    // Builds a new Action on each call. They compare equal because target and method match, so a
    // fresh one can be passed to Remove.
    Action<int> Handler() { return Action<int>::Of<&Probe::OnEvent>(this); }
};

using Names = std::vector<std::string>;

TEST(Event, RunsHandlersInSubscriptionOrderAndDuplicatesTwice) {
    Names journal;
    Probe a{"a", &journal};
    Probe b{"b", &journal};
    Event<int> event;
    event.Add(a.Handler());
    event.Add(b.Handler());
    event.Add(a.Handler());
    event.Invoke(1);
    EXPECT_EQ(journal, (Names{"a1", "b1", "a1"}));
}

TEST(Event, RemoveTakesTheLastMatchingRegistration) {
    Names journal;
    Probe a{"a", &journal};
    Probe b{"b", &journal};
    Event<int> event;
    event.Add(a.Handler());
    event.Add(b.Handler());
    event.Add(a.Handler());
    event.Remove(a.Handler());
    event.Invoke(0);
    // The list was a, b, a. Taking out the first a instead would have given b0, a0.
    EXPECT_EQ(journal, (Names{"a0", "b0"}));
    event.Remove(b.Handler());
    // Nothing matches any more, so this second removal leaves the remaining a in place.
    event.Remove(b.Handler());
    EXPECT_EQ(event.Count(), 1);
}

TEST(Event, ChangesDuringARaiseApplyFromTheNextRaise) {
    Names journal;
    Probe a{"a", &journal};
    Probe b{"b", &journal};
    Probe c{"c", &journal};
    Event<int> event;
    event.Add(a.Handler());
    event.Add(b.Handler());
    bool changed = false;
    a.onCall = [&] {
        // The hook runs again in the second raise and must not change the list a second time.
        if (changed) return;
        changed = true;
        event.Remove(b.Handler());
        event.Add(c.Handler());
    };
    event.Invoke(1);
    // Although b was removed and c added while a ran, b still runs and c does not, so a raise
    // works on the list as it stood at its start.
    EXPECT_EQ(journal, (Names{"a1", "b1"}));
    journal.clear();
    event.Invoke(2);
    EXPECT_EQ(journal, (Names{"a2", "c2"}));
}

TEST(Event, NestedRaiseSeesChangesMadeBeforeIt) {
    Names journal;
    Probe a{"a", &journal};
    Probe b{"b", &journal};
    Event<int> event;
    event.Add(a.Handler());
    bool nested = false;
    a.onCall = [&] {
        if (nested) return;
        // Set before the nested raise, which calls a again and would otherwise recurse without
        // end.
        nested = true;
        event.Add(b.Handler());
        event.Invoke(2);
    };
    event.Invoke(1);
    // The outer raise began with only a, so there is no b1, while the nested one began after b was
    // added.
    EXPECT_EQ(journal, (Names{"a1", "a2", "b2"}));
}

TEST(Event, SafeInvokeWithNoHandlersDoesNothing) {
    Event<int> empty;
    ActionExtentions::SafeInvoke(empty, 5);
    Action<int> unset;
    ActionExtentions::SafeInvoke(unset, 5);

    Names journal;
    Probe a{"a", &journal};
    ActionExtentions::SafeInvoke(a.Handler(), 7);
    empty.Add(a.Handler());
    ActionExtentions::SafeInvoke(empty, 8);
    EXPECT_EQ(journal, (Names{"a7", "a8"}));
}

} // namespace
