/*
 * Pins down when two Action values are equal and what they call. Equality carries weight because a
 * listener is asked to remove a handler by being given a newly built Action, not the one that was
 * added. The cases cover member functions, a virtual method named through its base, free functions
 * and lambdas without captures.
 */
#include "core/listeners/Action.h"
#include "core/listeners/OneListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Game::Core::Action;
using Game::Core::OneListener;

struct Base {
    virtual ~Base() = default;
    virtual void OnTick() { calls.push_back("Base"); }
    void OnOther() { calls.push_back("Other"); }
    std::vector<std::string> calls;
};

struct Derived : Base {
    void OnTick() override { calls.push_back("Derived"); }
};

// Two methods the optimiser could fold into one: their handlers must stay different.
struct Twins {
    int count = 0;
    void Left() { ++count; }
    void Right() { ++count; }
};

int freeCalls = 0;
void FreeHandler(int amount) {
    freeCalls += amount;
}

TEST(Action, EqualWhenTargetAndMethodAreTheSame) {
    Base a;
    Base b;
    EXPECT_EQ(Action<>::Of<&Base::OnTick>(&a), Action<>::Of<&Base::OnTick>(&a));
    EXPECT_NE(Action<>::Of<&Base::OnTick>(&a), Action<>::Of<&Base::OnTick>(&b));
    // The target is the same here, so the method alone has to tell the two apart.
    EXPECT_NE(Action<>::Of<&Base::OnTick>(&a), Action<>::Of<&Base::OnOther>(&a));
    EXPECT_FALSE(static_cast<bool>(Action<>()));

    Twins twins;
    EXPECT_NE(Action<>::Of<&Twins::Left>(&twins), Action<>::Of<&Twins::Right>(&twins));
}

TEST(Action, VirtualMethodNamedThroughItsBaseRunsTheOverrideAndRemovesByTheSameName) {
    Derived d;
    OneListener<> listener;
    // The action names Base::OnTick, but the call is dispatched virtually, so the Derived override
    // runs.
    listener.Add(Action<>::Of<&Base::OnTick>(&d));
    listener.Invoke();
    EXPECT_EQ(d.calls, (std::vector<std::string>{"Derived"}));

    // Built again from a Base pointer to the same object: still the same handler.
    Base* asBase = &d;
    listener.Remove(Action<>::Of<&Base::OnTick>(asBase));
    EXPECT_EQ(listener.Count(), 0);
    listener.Invoke();
    EXPECT_EQ(d.calls.size(), 1u);
}

TEST(Action, FreeFunctionsAndCapturelessLambdasAreHandlersWithoutTarget) {
    // The counter is global, so it starts from zero here whatever ran before.
    freeCalls = 0;
    Action<int> function = Action<int>::Of<&FreeHandler>();
    function(3);
    EXPECT_EQ(freeCalls, 3);
    EXPECT_EQ(function, Action<int>::Of<&FreeHandler>());

    auto lambda = [](int amount) { freeCalls += amount * 10; };
    Action<int> fromLambda = lambda;
    fromLambda(1);
    // The function added 3 and the lambda added 1 * 10, which gives 13.
    EXPECT_EQ(freeCalls, 13);
    EXPECT_EQ(fromLambda, Action<int>(lambda));
    EXPECT_NE(fromLambda, function);
}

} // namespace
