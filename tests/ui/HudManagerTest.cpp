/*
 * Checks how the HUD manager creates, shows, hides and releases mediators, using probe mediators
 * that write each step to a shared journal. The manager picks a view from the game view's list by
 * the mediator's view type, and injection supplies the journal. The tests compare the journal's
 * order with what is visible and with the manager's own counts. One test covers the single HUD,
 * where a new one replaces the old; the other covers additional HUDs, which stack.
 */
#include "ui/HudManager.h"

#include "core/injection/Context.h"
#include "core/injection/Injector.h"
#include "core/lifetime/DeferredDelete.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "ui/GameView.h"
#include "ui/Mediator.h"
#include "ui/hud/BaseHud.h"
#include "ui/hud/Position.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Game::UI::Hud::BaseHud;
using Game::UI::Hud::Position;

// What the mediators did, in order; reaches them by injection.
struct Journal {
    // Being virtual makes the type polymorphic, so its dynamic type can be found through a
    // pointer.
    virtual ~Journal() = default;
    std::vector<std::string> entries;
};

class PlayView : public BaseHud {
public:
    void OnEnable() override {}
    void OnDisable() override {}
};
class PauseView final : public BaseHud {
public:
    void OnEnable() override {}
    void OnDisable() override {}
};
class SideView final : public BaseHud {
public:
    void OnEnable() override {}
    void OnDisable() override {}
};
// Derives from a view type but is not one for the HUD manager, which matches exact types.
class FancyPlayView final : public PlayView {};

// Records its own life: construction, then Show, then Hide. Show and Hide also check the state
// they are called in and write a different text when it is wrong, so comparing the journal tests
// both order and readiness.
template <class TView>
class ProbeMediator : public Game::Core::UI::Mediator<TView> {
public:
    explicit ProbeMediator(std::string name, Position position = Position::Start)
        : _name(std::move(name)), _position(position) {
        // The injected pointer is still null here, so this goes through the static one, which must
        // be set before a mediator is built.
        constructions->entries.push_back(_name + ".ctor");
    }
    Position GetPosition() const { return _position; }
    // Construction comes before injection, so it is written to the fixture's journal directly.
    static inline Journal* constructions = nullptr;

protected:
    void Show() override {
        // By the time Show runs, the view must be assigned and active and the injected field
        // filled.
        bool ready =
            this->_view != nullptr && this->_view->GetGameObject().ActiveSelf() && _journal != nullptr;
        _journal->entries.push_back(_name +
                                    (ready ? ".Show" : ".Show before its view and fields were ready"));
    }
    void Hide() override {
        // Hide runs after the view is switched off but before the mediator lets go of it, so the
        // view can still be reached here.
        bool parked = this->_view != nullptr && !this->_view->GetGameObject().ActiveSelf();
        _journal->entries.push_back(_name + (parked ? ".Hide" : ".Hide with its view still up"));
    }
    void Injections(Injection::Fields& f) override { f.Add(_journal); }

private:
    std::string _name;
    Position _position;
    Journal* _journal = nullptr;
};

class PlayMediator final : public ProbeMediator<PlayView> {
public:
    PlayMediator() : ProbeMediator("Play") {}
};
class PauseMediator final : public ProbeMediator<PauseView> {
public:
    PauseMediator() : ProbeMediator("Pause") {}
};
class SideMediator final : public ProbeMediator<SideView> {
    using ProbeMediator::ProbeMediator;
};
class OtherSideMediator final : public ProbeMediator<SideView> {
public:
    OtherSideMediator() : ProbeMediator("Other") {}
};

class HudManagerTest : public ::testing::Test {
protected:
    HudManagerTest() {
        Engine::GameObject* game = scene.CreateGameObject("Game");
        view = game->AddComponent<Game::UI::GameView>();
        // Listed ahead of the plain view on purpose: a lookup that accepted derived types would
        // take this one first.
        fancy = AddView<FancyPlayView>("Fancy");
        play = AddView<PlayView>("Play");
        pause = AddView<PauseView>("Pause");
        side = AddView<SideView>("Side");
        view->SetHuds({fancy, play, pause, side});
        // The manager and the probes get their dependencies from this context, so the installation
        // must be applied before a HUD is shown.
        context.Install(&injector, &hudManager, view, &journal);
        context.ApplyInstall();
        // Set again by each fixture, since the statics outlive the journal they point to.
        ProbeMediator<PlayView>::constructions = &journal;
        ProbeMediator<PauseView>::constructions = &journal;
        ProbeMediator<SideView>::constructions = &journal;
    }
    // Runs before the members are destroyed, so hidden mediators still waiting are freed while the
    // scene and the journal exist.
    ~HudManagerTest() override { deferred.Flush(); }

    template <class T>
    T* AddView(const char* name) {
        Engine::GameObject* o = scene.CreateGameObject(name);
        // Made inactive before the view is added, so views begin hidden and a visible one was
        // shown by the manager.
        o->SetActive(false);
        return o->AddComponent<T>();
    }
    static bool Shown(const BaseHud* hud) { return hud->GetGameObject().ActiveSelf(); }

    // Members are destroyed in reverse order, so this queue and its scope outlast the scene, the
    // context and the manager declared after them.
    Game::Core::DeferredDelete deferred;
    Game::Core::DeferredDelete::Scope deferredScope{deferred};
    Engine::Scene scene;
    Engine::Scene::Scope sceneScope{scene};
    Injection::Context context;
    Injection::Injector injector{&context};
    Game::Managers::HudManager hudManager;
    Journal journal;
    Game::UI::GameView* view = nullptr;
    FancyPlayView* fancy = nullptr;
    PlayView* play = nullptr;
    PauseView* pause = nullptr;
    SideView* side = nullptr;
};

TEST_F(HudManagerTest, ASingleHudReplacesTheOpenOneWhoseHideRunsBeforeTheNextIsCreated) {
    PlayMediator* game = hudManager.ShowSingle<PlayMediator>();
    EXPECT_EQ(game->View(), play) << "the first view of the exact type; a derived view type does not count";
    EXPECT_TRUE(Shown(play));
    EXPECT_FALSE(Shown(fancy));

    // The old HUD is closed completely before the new mediator is even constructed, which is why
    // "Play.Hide" comes before "Pause.ctor" in the journal.
    PauseMediator* paused = hudManager.ShowSingle<PauseMediator>();
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"Play.ctor", "Play.Show", "Play.Hide", "Pause.ctor", "Pause.Show"}));
    EXPECT_EQ(hudManager.OpenedHud(), paused);
    // The mediator can still be read here because its deletion is only queued; after a flush this
    // pointer would dangle.
    EXPECT_EQ(game->View(), nullptr) << "a hidden mediator lets its view go";
    EXPECT_FALSE(Shown(play));
    EXPECT_TRUE(Shown(pause));
    EXPECT_EQ(deferred.Count(), 1u) << "the hidden mediator is freed at the end of the frame, not at once";

    hudManager.HideSingle();
    // The second call finds nothing open. The journal stays at six entries: the five above and one
    // "Pause.Hide".
    hudManager.HideSingle();
    EXPECT_EQ(journal.entries.back(), "Pause.Hide");
    EXPECT_EQ(journal.entries.size(), 6u) << "hiding with no single HUD does nothing";
    EXPECT_EQ(hudManager.OpenedHud(), nullptr);
    EXPECT_FALSE(Shown(pause));
}

TEST_F(HudManagerTest, AdditionalHudsStackBesideTheSingleOneAndHideByTypeLastShownFirst) {
    hudManager.ShowSingle<PlayMediator>();
    // The arguments go on to the mediator's constructor; with none for the position, it keeps its
    // default of Start.
    SideMediator* first = hudManager.ShowAdditional<SideMediator>("First");
    // A different mediator type over the same view type, placed between the two side mediators to
    // show that hiding goes by mediator type and not by view.
    hudManager.ShowAdditional<OtherSideMediator>();
    SideMediator* second = hudManager.ShowAdditional<SideMediator>("Second", Position::Left);
    EXPECT_EQ(first->GetPosition(), Position::Start);
    EXPECT_EQ(second->GetPosition(), Position::Left) << "constructed with the arguments given";
    EXPECT_EQ(first->View(), side);
    EXPECT_EQ(second->View(), side) << "the same type twice: two mediators over one view";
    EXPECT_EQ(hudManager.AdditionalCount(), 3u);

    journal.entries.clear();
    hudManager.HideAdditional<PauseMediator>();
    // This type is open, but as the single HUD, and hiding additional ones must not reach it.
    hudManager.HideAdditional<PlayMediator>();
    EXPECT_TRUE(journal.entries.empty()) << "types not shown as additional HUDs: nothing happens";
    // One call removes both mediators of the type, newest first, and skips the other type between
    // them: 3 - 2 leaves 1.
    hudManager.HideAdditional<SideMediator>();
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"Second.Hide", "First.Hide"}));
    EXPECT_EQ(hudManager.AdditionalCount(), 1u) << "the other mediator type stays";
    EXPECT_TRUE(Shown(play)) << "the single HUD is untouched";
}

} // namespace
