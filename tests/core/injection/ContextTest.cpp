/*
 * Checks the container that maps a type to one installed object. An object is stored under its
 * exact type, a child context starts from a copy of its parent's map, and disposal runs through
 * the entries in order and empties the map. The helper types differ only in their type or record
 * their disposal in a journal, so that keys and order can be observed.
 */
#include "core/injection/Context.h"
#include "core/injection/InjectionError.h"
#include "core/injection/Injector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Injection::Context;
using Injection::Injector;
using Injection::NotFoundError;

struct Service {
    virtual ~Service() = default;
    int id = 0;
};
struct Audio : Service {};
struct Disposable : Injection::IDisposable {
    std::vector<std::string>* journal;
    std::string name;
    Disposable(std::vector<std::string>* j, std::string n) : journal(j), name(std::move(n)) {}
    void Dispose() override { journal->push_back(name); }
};
// A distinct type gives the second disposable its own key; two plain Disposable objects would
// replace each other.
struct OtherDisposable : Disposable {
    using Disposable::Disposable;
};

TEST(Context, InstallKeysByExactTypeAndTheLastInstallWins) {
    Context context;
    Service first;
    Service second;
    context.Install(&first);
    context.Install(&second);
    EXPECT_EQ(context.Get<Service>(), &second);
    EXPECT_EQ(context.Get<Context>(), &context);
}

TEST(Context, ADerivedObjectIsFoundUnderItsBaseOnlyAfterInstallByType) {
    Context context;
    Audio audio;
    context.Install(&audio);
    EXPECT_EQ(context.Get<Audio>(), &audio);
    EXPECT_THROW(context.Get<Service>(), NotFoundError);
    context.InstallByType<Service>(&audio);
    EXPECT_EQ(context.Get<Service>(), &audio);
}

TEST(Context, AChildCopiesTheParentMapOnceAndMapsContextToItself) {
    Context root;
    Service early;
    root.Install(&early);
    Context child(&root);
    Audio late;
    root.Install(&late);
    Service own;
    child.Install(&own);

    EXPECT_EQ(child.Get<Context>(), &child);
    EXPECT_EQ(root.Get<Context>(), &root);
    EXPECT_FALSE(child.Has<Audio>());
    EXPECT_EQ(child.Get<Service>(), &own);
    EXPECT_EQ(root.Get<Service>(), &early);
}

TEST(Context, NotFoundErrorNamesTheMissingType) {
    Context context;
    try {
        context.Get<Audio>();
        FAIL() << "expected NotFoundError";
    } catch (const NotFoundError& e) {
        EXPECT_NE(std::string(e.what()).find("Audio"), std::string::npos) << e.what();
    }
}

TEST(Context, InstallingNullFailsAndKeepsWhatCameBefore) {
    Context context;
    Service service;
    Audio* none = nullptr;
    // The arguments are installed from left to right, so the service is already in the map when
    // the null one throws, and nothing is rolled back.
    EXPECT_THROW(context.Install(&service, none), std::invalid_argument);
    EXPECT_EQ(context.Get<Service>(), &service);
}

TEST(Context, DisposeDisposesInEntryOrderSkipsItselfAndEmptiesTheMap) {
    std::vector<std::string> journal;
    Context context;
    Disposable a(&journal, "a");
    OtherDisposable b(&journal, "b");
    Disposable replacement(&journal, "a2");
    context.Install(&a, &b);
    // Replacing keeps the slot of the type, so a2 is disposed before b, and the replaced a is not
    // disposed at all.
    context.Install(&replacement); // takes a's place in the order
    context.Dispose();
    EXPECT_EQ(journal, (std::vector<std::string>{"a2", "b"}));
    EXPECT_EQ(context.Count(), 0u);
    EXPECT_THROW(context.Get<Context>(), NotFoundError);
    EXPECT_THROW(context.ApplyInstall(), NotFoundError);
}

TEST(Context, UninstallRemovesTheEntryOfTheExactType) {
    Context context;
    Service a;
    Service b;
    context.Install(&a);
    // This object was never installed; only its type matters, so the entry of the other one goes.
    context.Uninstall(&b);
    EXPECT_FALSE(context.Has<Service>());
}

} // namespace
