/*
 * Checks how a play state hosts its level modules: adding one injects and initialises it, and
 * removing one disposes it and leaves the freeing to DeferredDelete. The probe modules write each
 * call to a shared Journal, which reaches them by injection, so the tests read the order of calls
 * from its entries and the moment of freeing from its counter. The fixture wires up the scene, the
 * context and the state before a test adds its first module.
 */
#include "game/states/BaseGamePlayState.h"

#include "core/injection/Context.h"
#include "core/injection/Injector.h"
#include "core/lifetime/DeferredDelete.h"
#include "platform/scene/Scene.h"
#include "ui/GameView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Game::Core::DeferredDelete;
using Game::Level::Module;

struct Journal {
    virtual ~Journal() = default;
    std::vector<std::string> entries;
    int destroyed = 0;
};

struct WaveView : Engine::Component {};

// A base apart from Module, so the test state can get a name from a hosted module by a cast across
// its bases.
struct Named {
    virtual ~Named() = default;
    virtual std::string Name() const = 0;
};

// Writes its name on Initialize and Dispose; the journal arrives by injection.
template <class TView = void>
class ProbeModule : public Module<TView>, public Named {
public:
    using Module<TView>::Module;
    // Uses the injected pointer, so a probe has to be injected before it is destroyed and the
    // journal has to outlive it.
    ~ProbeModule() override { ++_journal->destroyed; }
    // The pointer is null until injection, so an entry here also shows that injection came first.
    void Initialize() override { _journal->entries.push_back(Name() + ".Initialize"); }
    void Dispose() override { _journal->entries.push_back(Name() + ".Dispose"); }

protected:
    void Injections(Injection::Fields& f) override { f.Add(_journal); }
    Journal* _journal = nullptr;
};

class WaveModule final : public ProbeModule<WaveView> {
public:
    explicit WaveModule(WaveView* view) : ProbeModule(view) {}
    std::string Name() const override { return "Wave"; }
    WaveView* View() const { return _view; }
};
class HintModule final : public ProbeModule<> {
public:
    std::string Name() const override { return "Hint"; }
};
class BulletsModule : public ProbeModule<> {
public:
    // The counter is static and runs on across tests, so the number depends on which tests ran
    // before. Compare with Name(), not with a fixed text.
    BulletsModule() : _id(++_made) {}
    std::string Name() const override { return "Bullets" + std::to_string(_id); }

private:
    static inline int _made = 0;
    int _id;
};
// Lets the removal test show that asking for a base type also matches a derived module.
class RocketBulletsModule final : public BulletsModule {};

class TestPlayState final : public Game::States::BaseGamePlayState {
public:
    using BaseGamePlayState::AddModule;
    using BaseGamePlayState::DisposeLevelModules;
    std::vector<std::string> ModuleNames() const {
        std::vector<std::string> names;
        // The cast is to a reference and throws std::bad_cast for a module that is not Named.
        for (const auto& m : LevelModules()) names.push_back(dynamic_cast<const Named&>(*m).Name());
        return names;
    }
};

struct PlayStateFixture : testing::Test {
    // Members are destroyed from the bottom up, so the state goes before the journal and the scene
    // that its modules use.
    DeferredDelete deferred;
    DeferredDelete::Scope deferredScope{deferred};
    Engine::Scene scene;
    Engine::Scene::Scope sceneScope{scene};
    Engine::GameObject* level = scene.CreateGameObject("Level");
    WaveView* waveView = level->AddComponent<WaveView>();
    Game::UI::GameView* gameView = scene.CreateGameObject("Game")->AddComponent<Game::UI::GameView>();
    Injection::Context context;
    Injection::Injector injector{&context};
    Journal journal;
    TestPlayState state;

    PlayStateFixture() {
        // The level object has to be known before a module with a view is added, because the view
        // component is looked up on it.
        gameView->SetLevelObject(level);
        context.Install(&injector, gameView, &journal);
        injector.Inject(&state);
    }
    // Frees parked modules while the journal still exists, since their destructors count into it.
    ~PlayStateFixture() override { deferred.Flush(); }
};

using Names = std::vector<std::string>;

TEST_F(PlayStateFixture, AddModuleInjectsAndInitialisesInOrderWithTheViewFromTheLevelObject) {
    WaveModule* wave = state.AddModule<WaveModule, WaveView>();
    state.AddModule<HintModule>();
    EXPECT_EQ(wave->View(), waveView);
    EXPECT_EQ(journal.entries, (Names{"Wave.Initialize", "Hint.Initialize"}));
    EXPECT_EQ(state.ModuleNames(), (Names{"Wave", "Hint"}));
}

TEST_F(PlayStateFixture, RemoveModuleDisposesMatchesLastFirstAndParksThem) {
    state.AddModule<WaveModule, WaveView>();
    BulletsModule* first = state.AddModule<BulletsModule>();
    state.AddModule<HintModule>();
    BulletsModule* second = state.AddModule<RocketBulletsModule>();
    journal.entries.clear();

    // Removes both the plain and the derived module, the later one first; the two others keep
    // their places.
    state.RemoveModule<BulletsModule>();
    EXPECT_EQ(journal.entries, (Names{second->Name() + ".Dispose", first->Name() + ".Dispose"}));
    EXPECT_EQ(state.ModuleNames(), (Names{"Wave", "Hint"}));
    EXPECT_EQ(journal.destroyed, 0) << "freed while a call might still be on it";
    deferred.Flush();
    EXPECT_EQ(journal.destroyed, 2);
}

// Runs from the oldest module to the newest, the opposite of RemoveModule.
TEST_F(PlayStateFixture, DisposeLevelModulesGoesInTheOrderTheyWereAdded) {
    state.DisposeLevelModules(); // nothing hosted: nothing happens
    EXPECT_TRUE(journal.entries.empty());

    state.AddModule<HintModule>();
    state.AddModule<WaveModule, WaveView>();
    journal.entries.clear();
    state.DisposeLevelModules();
    EXPECT_EQ(journal.entries, (Names{"Hint.Dispose", "Wave.Dispose"}));
    EXPECT_TRUE(state.ModuleNames().empty());
}

} // namespace
