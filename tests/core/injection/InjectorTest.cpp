/*
 * Exercises an Injector that fills the pointer fields an Injectable lists in Injections with the
 * services installed in a Context. A test installs the services, calls Inject on a module, and
 * reads the module's getters to see which pointers arrived. The modules form a base class and a
 * derived class, so the tests also show whether inherited fields are filled and how often the
 * field list is asked for.
 */
#include "core/injection/Injector.h"
#include "core/injection/Context.h"
#include "core/injection/Injectable.h"
#include "core/injection/InjectionError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Injection::Context;
using Injection::Fields;
using Injection::Injectable;
using Injection::Injector;
using Injection::NotFoundError;

struct Timer {
    virtual ~Timer() = default;
};
struct Hud {
    virtual ~Hud() = default;
};
struct Audio {
    virtual ~Audio() = default;
};

// Shared by the whole test program, so a test that reads it must reset it first.
int baseListings = 0;

class BaseModule : public Injectable {
public:
    Timer* BaseTimer() const { return _timer; }

protected:
    void Injections(Fields& f) override {
        ++baseListings;
        f.Add(_timer);
    }
    Timer* _timer = nullptr;
};

class WaveModule final : public BaseModule {
public:
    Hud* GetHud() const { return _hud; }
    const Audio* GetAudio() const { return _audio; }

private:
    void Injections(Fields& f) override {
        f.Add(_hud);
        f.Add(_audio);
        // The override replaces the base listing, so without this call _timer would not be listed
        // and would stay null.
        BaseModule::Injections(f);
    }
    Hud* _hud = nullptr;
    const Audio* _audio = nullptr;
};

// Not injectable at all.
class Plain {
public:
    virtual ~Plain() = default;
};

struct InjectorFixture : testing::Test {
    Context context;
    Injector injector{&context};
    Timer timer;
    Hud hud;
    Audio audio;
    InjectorFixture() { context.Install(&injector, &timer, &hud, &audio); }
};

TEST_F(InjectorFixture, FillsOwnAndBaseFieldsAndListsThemOncePerExactType) {
    baseListings = 0;
    WaveModule a;
    WaveModule b;
    injector.Inject(&a);
    injector.Inject(static_cast<BaseModule*>(&b)); // the exact type decides, not the static one
    for (WaveModule* m : {&a, &b}) {
        EXPECT_EQ(m->GetHud(), &hud);
        EXPECT_EQ(m->GetAudio(), &audio);
        EXPECT_EQ(m->BaseTimer(), &timer);
    }
    // Two modules were injected but the base list was built once, so listing happens per type and
    // not per object.
    EXPECT_EQ(baseListings, 1);
}

TEST_F(InjectorFixture, InjectingAgainPicksUpAReplacedService) {
    WaveModule module;
    injector.Inject(&module);
    Hud replacement;
    context.Install(&replacement);
    injector.Inject(&module);
    // The field already held &hud, so injection must overwrite a field that is not null.
    EXPECT_EQ(module.GetHud(), &replacement);
}

TEST_F(InjectorFixture, NullAndObjectsWithoutFieldsAreLeftAlone) {
    WaveModule* none = nullptr;
    injector.Inject(none);
    Plain plain;
    injector.Inject(&plain);
    SUCCEED();
}

TEST(Injector, AMissingServiceFailsNamingItsType) {
    Context context;
    Injector injector(&context);
    Timer timer;
    context.Install(&timer);
    WaveModule module;
    try {
        injector.Inject(&module);
        FAIL() << "expected NotFoundError";
    } catch (const NotFoundError& e) {
        // Hud and Audio are both absent, and WaveModule lists Hud first, so Hud is the one
        // expected in the error.
        EXPECT_NE(e.MissingType().find("Hud"), std::string::npos) << e.what();
    }
}

TEST(Injector, ApplyInstallInjectsEveryInstalledObjectFromTheLiveMap) {
    Context context;
    Injector injector(&context);
    WaveModule module;
    context.Install(&injector, &module);
    Timer timer;
    Hud hud;
    Audio audio;
    context.Install(&timer, &hud, &audio); // after the injector was made
    context.ApplyInstall();
    EXPECT_EQ(module.GetHud(), &hud);
    EXPECT_EQ(module.BaseTimer(), &timer);
}

} // namespace
