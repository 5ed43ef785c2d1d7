/*
 * Exercises an Observable that marks itself changed and calls its observers before SetChanged
 * returns. Each Watcher writes its name to a shared journal, and its onChange hook can alter the
 * observer list in the middle of a notification.
 */
#include "core/listeners/Observable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class Model : public Core::Observable {};

struct Watcher : Core::IObserver {
    std::string name;
    std::vector<std::string>* journal;
    std::function<void()> onChange;
    Watcher(std::string n, std::vector<std::string>* j) : name(std::move(n)), journal(j) {}
    void OnObjectChanged(Core::Observable&) override {
        journal->push_back(name);
        if (onChange) onChange();
    }
};

using Names = std::vector<std::string>;

TEST(Observable, SetChangedWithNoObserversStillMarksTheObjectChanged) {
    Model model;
    EXPECT_FALSE(model.IsChanged());
    model.SetChanged();
    EXPECT_TRUE(model.IsChanged());
}

TEST(Observable, NotifiesObserversInOrderAndToleratesChangesMeanwhile) {
    Names journal;
    Model model;
    Watcher a("a", &journal);
    Watcher b("b", &journal);
    Watcher c("c", &journal);
    model.AddObserver(&a);
    model.AddObserver(&b);
    model.AddObserver(&c);
    model.AddObserver(&a); // moves to the end
    b.onChange = [&] {
        model.RemoveObserver(&b);
        model.RemoveObserver(&c);
    };
    model.SetChanged();
    // The order was b, c, a. While running, b removes itself and c, so c is skipped, yet a is
    // still reached although two entries ahead of it are gone.
    EXPECT_EQ(journal, (Names{"b", "a"}));
    EXPECT_EQ(model.ObserverCount(), 1);

    journal.clear();
    model.SetChanged();
    EXPECT_EQ(journal, (Names{"a"}));
}

} // namespace
