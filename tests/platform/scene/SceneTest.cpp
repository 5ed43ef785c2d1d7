/*
 * Checks when a Scene calls component hooks and what copying, destroying and disabling do to
 * objects. Recorder components write each hook to a journal that belongs to the fixture, and tests
 * compare it with the expected order, often clearing it first to drop the calls from setup.
 * Frame() runs one whole frame; tests that need to look between the steps call the Scene's run
 * methods themselves. Destroyed objects stay in memory until FlushDestroyed, so pointers to them
 * may be used up to that call and not after it.
 */
#include "platform/scene/Scene.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/ReferenceMap.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

// Components are created by the scene and don't know the fixture, so they reach the journal
// through this pointer. It is null outside a test, and hooks then go unrecorded.
std::vector<std::string>* gJournal = nullptr;

// Writes every hook it receives to the journal, tagged with its name.
class Recorder : public Component {
public:
    // The tag tells recorders apart when several write to one journal. It is copied with the
    // component, so a copy writes under its template's tag.
    explicit Recorder(std::string tag = "r") : _tag(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) {
        // The check matters while the fixture is torn down: journal is declared last and so is
        // destroyed before the scene, whose hooks could otherwise write to a dead vector.
        if (gJournal) gJournal->push_back(_tag + "." + hook);
    }
    std::string _tag;
};

// Holds references that a copy must point at its own tree.
class Linker : public Component {
public:
    GameObject* target = nullptr;
    Transform* transformTarget = nullptr;
    Recorder* recorder = nullptr;
    int setting = 0;
    // A copied component starts with the pointers of its template. Remap replaces those whose
    // target was copied too and leaves others alone. setting is no reference and needs nothing
    // here.
    void RemapReferences(const ReferenceMap& map) override {
        map.Remap(target);
        map.Remap(transformTarget);
        map.Remap(recorder);
    }
};

class SelfDestroyer : public Component {
public:
    int updates = 0;
    void Update() override {
        // Counts the calls, to show that no further update arrives once the object has been marked
        // for destruction.
        ++updates;
        GetGameObject().GetScene().Destroy(&GetGameObject());
        // Still safe to touch our own object for the rest of the call.
        GetGameObject().SetName("destroyed-" + std::to_string(updates));
    }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { gJournal = &journal; }
    void TearDown() override { gJournal = nullptr; }
    // Uses the order of a real frame with exactly one fixed step. The flush comes last, so objects
    // destroyed in any of the three passes are gone before the next frame.
    void Frame() {
        scene.RunFixedUpdate();
        scene.RunUpdate();
        scene.RunLateUpdate();
        scene.FlushDestroyed();
    }
    Scene scene;
    Scene::Scope scope{scene};
    std::vector<std::string> journal;
};

// Awake and OnEnable run inside AddComponent, since the object is active. Start waits for the
// first frame call, whichever that is, here FixedUpdate, and does not run again in the second
// frame.
TEST_F(SceneTest, HooksRunInEngineOrderAndStartPrecedesTheFirstFrameCall) {
    GameObject* o = scene.CreateGameObject("o");
    o->AddComponent<Recorder>();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    journal.clear();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    journal.clear();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

// Only the parent is switched, while the recorder sits on the child. Its hooks run within
// SetActive and not at the next frame.
TEST_F(SceneTest, SetActiveRunsEnableAndDisableHooksOfTheSubtreeAtOnce) {
    GameObject* parent = scene.CreateGameObject("parent");
    GameObject* child = scene.CreateGameObject("child", &parent->GetTransform());
    child->AddComponent<Recorder>("c");
    journal.clear();

    parent->SetActive(false);
    EXPECT_EQ(journal, std::vector<std::string>{"c.OnDisable"});
    // ActiveSelf is the child's own flag and stays untouched. ActiveInHierarchy also takes the
    // ancestors into account, so the child comes back with its parent.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    journal.clear();
    Frame();
    EXPECT_TRUE(journal.empty()) << "an inactive object gets no frame calls";

    parent->SetActive(true);
    EXPECT_EQ(journal, std::vector<std::string>{"c.OnEnable"});
}

// Adding a component to an inactive object runs no hook at all. The first activation then makes up
// for Awake before OnEnable.
TEST_F(SceneTest, AwakeWaitsUntilTheObjectFirstBecomesActive) {
    GameObject* o = scene.CreateGameObject("o");
    o->SetActive(false);
    o->AddComponent<Recorder>();
    EXPECT_TRUE(journal.empty());
    o->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(SceneTest, DisabledComponentGetsNoFrameCalls) {
    GameObject* o = scene.CreateGameObject("o");
    auto* r = o->AddComponent<Recorder>();
    Frame();
    journal.clear();
    // Switches off just this component. The object stays active, so the silence of the next frame
    // is due to the component's flag alone.
    r->SetEnabled(false);
    EXPECT_EQ(journal, std::vector<std::string>{"r.OnDisable"});
    journal.clear();
    Frame();
    EXPECT_TRUE(journal.empty());
}

TEST_F(SceneTest, DestroyIsDeferredAndSafeFromInsideTheObjectsOwnCall) {
    GameObject* o = scene.CreateGameObject("o");
    auto* d = o->AddComponent<SelfDestroyer>();
    // A weak pointer to the object's life token shows when the memory is released, without reading
    // through o, which would be invalid by then.
    std::weak_ptr<const void> life = o->LifeToken();
    scene.RunUpdate();
    EXPECT_EQ(d->updates, 1);
    // The new name was set after the Destroy call, so the hook ran to its end on a live object.
    EXPECT_EQ(o->Name(), "destroyed-1");
    EXPECT_FALSE(life.expired()) << "memory stays until the end of the frame";
    scene.RunUpdate();
    EXPECT_EQ(d->updates, 1) << "a destroyed object gets no more frame calls";
    scene.FlushDestroyed();
    // From here on o and d dangle, so the remaining checks go through the token and the scene.
    EXPECT_TRUE(life.expired());
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(SceneTest, DestroyRunsDisableThenDestroyForTheWholeSubtree) {
    GameObject* parent = scene.CreateGameObject("parent");
    parent->AddComponent<Recorder>("p");
    GameObject* child = scene.CreateGameObject("child", &parent->GetTransform());
    child->AddComponent<Recorder>("c");
    journal.clear();
    scene.Destroy(parent);
    EXPECT_TRUE(journal.empty());
    scene.FlushDestroyed();
    // All disables of the subtree come before the first destroy, parent before child in both
    // rounds. An OnDestroy hook can thus rely on the whole subtree being disabled already.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_EQ(scene.Find("parent"), nullptr);
}

// The linker has one target inside the template and one outside, to show both outcomes of a remap.
TEST_F(SceneTest, CopyOfATemplateRemapsInnerReferencesAndKeepsOuterOnes) {
    GameObject* outside = scene.CreateGameObject("outside");
    GameObject* tpl = scene.CreateTemplate("Enemy");
    // Being parented to a template makes Head part of it, so the recorder added next stays silent
    // even though Head itself was created as a normal object.
    GameObject* head = scene.CreateGameObject("Head", &tpl->GetTransform());
    auto* recorder = head->AddComponent<Recorder>("copy");
    auto* linker = tpl->AddComponent<Linker>();
    linker->target = head;
    linker->transformTarget = &outside->GetTransform();
    linker->recorder = recorder;
    linker->setting = 7;
    EXPECT_TRUE(journal.empty()) << "templates never run";
    EXPECT_EQ(scene.FindTemplate("Enemy"), tpl);
    EXPECT_EQ(scene.Find("Enemy"), nullptr) << "templates are not scene objects";

    GameObject* copy = scene.Instantiate(*tpl);
    auto* copiedLinker = copy->GetComponent<Linker>();
    ASSERT_NE(copiedLinker, nullptr);
    EXPECT_EQ(copiedLinker->setting, 7);
    EXPECT_EQ(copiedLinker->target, copy->FindChild("Head"));
    EXPECT_EQ(copiedLinker->recorder, copy->FindChild("Head")->GetComponent<Recorder>());
    EXPECT_EQ(copiedLinker->transformTarget, &outside->GetTransform());
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_FALSE(copy->IsTemplate());
    // Only the copy's recorder appears in the journal, and it woke during Instantiate.
    EXPECT_EQ(journal, (std::vector<std::string>{"copy.Awake", "copy.OnEnable"}));
}

// The template's local position is taken over as it is, relative to the new parent: (1, 2, 3)
// under a holder at (10, 0, 0) ends up at (11, 2, 3) in the world.
TEST_F(SceneTest, InstantiateUnderAParentKeepsLocalPose) {
    GameObject* tpl = scene.CreateTemplate("Prop");
    tpl->GetTransform().SetLocalPosition({1, 2, 3});
    GameObject* holder = scene.CreateGameObject("holder");
    holder->GetTransform().SetPosition({10, 0, 0});
    GameObject* copy = scene.Instantiate(*tpl, &holder->GetTransform());
    EXPECT_EQ(copy->GetTransform().LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(copy->GetTransform().Position(), Vector3(11, 2, 3));
}

TEST_F(SceneTest, ComponentLookupsWalkAncestorsAndDescendants) {
    GameObject* root = scene.CreateGameObject("root");
    root->AddComponent<Linker>();
    GameObject* mid = scene.CreateGameObject("mid", &root->GetTransform());
    GameObject* leaf = scene.CreateGameObject("leaf", &mid->GetTransform());
    leaf->AddComponent<Recorder>();
    EXPECT_EQ(leaf->GetComponentInParent<Linker>(), root->GetComponent<Linker>());
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), leaf->GetComponent<Recorder>());
    // The downward search skips inactive objects unless true is passed. Find by path has no such
    // filter and still returns the leaf.
    leaf->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(scene.Find("root/mid/leaf"), leaf);
}

// Enabler is added before the recorder on the same object, so it has its turn first in the update
// pass. The recorder it enables must still sit out that pass.
TEST_F(SceneTest, ComponentEnabledDuringAnUpdateWalkFirstRunsNextFrame) {
    struct Enabler : Component {
        Component* other = nullptr;
        void Update() override {
            if (other) other->SetEnabled(true);
        }
    };
    GameObject* o = scene.CreateGameObject("o");
    auto* enabler = o->AddComponent<Enabler>();
    auto* late = o->AddComponent<Recorder>();
    late->SetEnabled(false);
    // The recorder is disabled here, so its Start is still due and shows up in the last check.
    Frame(); // Enabler starts
    enabler->other = late;
    journal.clear();
    scene.RunUpdate();
    // OnEnable runs at once, inside SetEnabled, but neither Start nor Update follows in the same
    // pass.
    EXPECT_EQ(journal, std::vector<std::string>{"r.OnEnable"});
    journal.clear();
    scene.RunUpdate();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Start", "r.Update"}));
}

// The names are static and outlive this test. An unknown name gives -1, which is no valid shift,
// so GetMask has to leave it out: Unit and Player give 256 + 1024 = 1280.
TEST(Layers, NamesAndMasks) {
    Layers::SetName(8, "Unit");
    Layers::SetName(10, "Player");
    EXPECT_EQ(Layers::NameToLayer("Unit"), 8);
    EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
    EXPECT_EQ(Layers::GetMask({"Unit", "Player", "Nope"}), (1u << 8) | (1u << 10));
    EXPECT_TRUE(LayerMask{Layers::GetMask({"Unit"})}.Contains(8));
    EXPECT_FALSE(LayerMask{Layers::GetMask({"Unit"})}.Contains(10));
}

} // namespace
