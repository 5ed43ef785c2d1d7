/*
 * Drives SceneLoader with small JSON files written to a temporary folder and checks the objects,
 * fields and error texts that come out. The components at the top exist for these tests: each
 * lists its JSON fields in a static Describe, which the fixture registers under the type name the
 * JSON uses. A test writes scene and template files, loads a scene by name, then reads the result
 * back through Scene and the component members. Registration has to come before loading, since the
 * "type" of a component is looked up by that name. The last test feeds in broken data and compares
 * the exception messages.
 */
#include "platform/scene/SceneLoader.h"
#include "platform/base/DataError.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneValue.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// The gap before Fly is what makes the check useful: a loader that used the position in the name
// list would store 2, while the test expects the enumerator's value, 5.
enum class Mode { Walk = 0, Run = 1, Fly = 5 };
// Its fields load from numbers, so 2 gives C, while a string such as "B" is refused.
enum class Plain { A, B, C }; // no names registered

// Remembers what it saw when it woke, to show fields and references are in place before hooks run.
class Probe : public Component {
public:
    // Describe is a member, so it may take pointers to the private fields and hand them to the
    // loader without setters. Optional() acts on the field named just before it, here Peer.
    static void Describe(ComponentType<Probe>& t) {
        t.Field("Value", &Probe::_value).Field("Peer", &Probe::_peer).Optional();
    }
    void Awake() override {
        // Copies both fields as they are at this moment. Reading _value and _peer after the load
        // would not show whether they were set before or after the hook.
        valueAtAwake = _value;
        peerAtAwake = _peer;
    }
    int Value() const { return _value; }
    GameObject* Peer() const { return _peer; }
    // -1 differs from the 0 that _value starts with, so a probe that never woke can be told from
    // one that woke with an unset value.
    int valueAtAwake = -1;
    GameObject* peerAtAwake = nullptr;

private:
    int _value = 0;
    GameObject* _peer = nullptr;
};

// A plain struct, not a component, used both as a single field and as a list element. Its owner
// passes Wave::Describe along with the field, so the struct needs no registration of its own.
struct Wave {
    int count = 0;
    GameObject* spawn = nullptr;
    static void Describe(FieldList<Wave>& t) {
        t.Field("Count", &Wave::count).Field("Spawn", &Wave::spawn).Optional();
    }
};

// Serves as a base only and is not registered. Because _base is private, Kinds cannot name it, and
// the description has to come from this class.
class BaseView : public Component {
public:
    // Takes a FieldList rather than a ComponentType, the form that Inherit in a derived Describe
    // accepts.
    static void Describe(FieldList<BaseView>& t) { t.Field("Base", &BaseView::_base); }
    float Base() const { return _base; }

private:
    float _base = 0;
};

// Holds one field of each kind of value that the loader tests set, plus a few lists and nested
// structs.
class Kinds : public BaseView {
public:
    // Inherit adds the base's fields to the same flat set of names, so the JSON gives "Base"
    // beside "Flag". Waves and Spot carry their own field list. Custom hands the raw value to a
    // function, for data that doesn't map straight onto a member. Enum comes after the Mode
    // fields, yet "Fly" still loads, so names are looked up when data is read and not when Field
    // is called. Their order here is also the order in the "known: Walk, Run, Fly" message.
    static void Describe(ComponentType<Kinds>& t) {
        t.Inherit(&BaseView::Describe)
            .Field("Flag", &Kinds::flag)
            .Field("Count", &Kinds::count)
            .Field("Untouched", &Kinds::untouched)
            .Field("Speed", &Kinds::speed)
            .Field("Label", &Kinds::label)
            .Field("Size", &Kinds::size)
            .Field("Offset", &Kinds::offset)
            .Field("Turn", &Kinds::turn)
            .Field("Tint", &Kinds::tint)
            .Field("Shade", &Kinds::shade)
            .Field("Mode", &Kinds::mode)
            .Field("Plain", &Kinds::plain)
            .Field("Weights", &Kinds::weights)
            .Field("Toggles", &Kinds::toggles)
            .Field("Modes", &Kinds::modes)
            .Field("Names", &Kinds::names)
            .Field("Waves", &Kinds::waves, &Wave::Describe)
            .Field("Spot", &Kinds::spot, &Wave::Describe)
            .Custom("Tag", [](Kinds& k, const SceneValue& v) { k.tag = v.Member("Text").AsString() + "!"; })
            .Enum<Mode>({{"Walk", Mode::Walk}, {"Run", Mode::Run}, {"Fly", Mode::Fly}});
    }
    // The plain defaults below differ from the values in the JSON of the field test, so a field
    // that was skipped fails its check instead of passing by chance.
    bool flag = false;
    int count = 0;
    // Described to the loader but left out of the JSON, so 42 must survive the load. With 0 here,
    // a loader that cleared absent fields would go unnoticed.
    int untouched = 42;
    float speed = 0;
    std::string label;
    Vector2 size;
    Vector3 offset;
    Quaternion turn;
    Color tint;
    Color shade;
    Mode mode = Mode::Walk;
    Plain plain = Plain::A;
    std::vector<float> weights;
    // std::vector<bool> packs its elements and has no bool& to hand out, so it can't be filled
    // through element references like the other lists.
    std::vector<bool> toggles;
    std::vector<Mode> modes;
    std::vector<std::string> names;
    std::vector<Wave> waves;
    Wave spot;
    std::string tag;
};

// Every kind of reference, each of which may stay empty; no RemapReferences override, copies rely
// on the registered fields.
class Links : public Component {
public:
    // Each reference has its own Optional() right behind it. Waves has none because its elements
    // are structs, and Wave::Describe already marks Spawn as optional.
    static void Describe(ComponentType<Links>& t) {
        t.Field("Target", &Links::target)
            .Optional()
            .Field("Anchor", &Links::anchor)
            .Optional()
            .Field("Probe", &Links::probe)
            .Optional()
            .Field("Pools", &Links::pools)
            .Optional()
            .Field("Probes", &Links::probes)
            .Optional()
            .Field("Waves", &Links::waves, &Wave::Describe)
            .Field("Prefab", &Links::prefab)
            .Optional();
    }
    GameObject* target = nullptr;
    Transform* anchor = nullptr;
    Probe* probe = nullptr;
    std::vector<GameObject*> pools;
    std::vector<Probe*> probes;
    std::vector<Wave> waves;
    GameObject* prefab = nullptr;
};

// The counterpart of Wave with a required reference. An entry {} fails for its missing Point, and
// an owner that leaves out the whole list fails too.
struct Spot {
    GameObject* point = nullptr;
    static void Describe(FieldList<Spot>& t) { t.Field("Point", &Spot::point); }
};

// References the game needs, next to ones that may stay empty (a base's among them).
class BaseNeeds : public Component {
public:
    // Owner is required as far as this class says. A derived class can relax that by name.
    static void Describe(FieldList<BaseNeeds>& t) { t.Field("Owner", &BaseNeeds::owner); }
    GameObject* owner = nullptr;
};

class Needs : public BaseNeeds {
public:
    // Optional("Owner") names an inherited field, which the form without an argument could not
    // reach after Inherit. View, Points and Spots stay required, while Spare and Extras may be
    // absent. For a list, optional also covers the elements: Extras accepts [null, "Game"],
    // whereas a null in Points is an error.
    static void Describe(ComponentType<Needs>& t) {
        t.Inherit(&BaseNeeds::Describe)
            .Optional("Owner")
            .Field("View", &Needs::view)
            .Field("Points", &Needs::points)
            .Field("Spots", &Needs::spots, &Spot::Describe)
            .Field("Spare", &Needs::spare)
            .Optional()
            .Field("Extras", &Needs::extras)
            .Optional();
    }
    Transform* view = nullptr;
    std::vector<GameObject*> points;
    std::vector<Spot> spots;
    GameObject* spare = nullptr;
    std::vector<GameObject*> extras;
};

// Runs for each test, as the fixture's constructor calls it. Several tests in one process
// therefore register the same names again, and Register has to accept that.
void RegisterTestComponents() {
    ComponentRegistry::Register<Probe>("Probe", &Probe::Describe);
    ComponentRegistry::Register<Kinds>("Kinds", &Kinds::Describe);
    ComponentRegistry::Register<Links>("Links", &Links::Describe);
    ComponentRegistry::Register<Needs>("Needs", &Needs::Describe);
}

// Gives each test its own folder on disk, an empty scene and the registered components. googletest
// builds a new fixture per test, so none of this carries over, apart from the static registry and
// layer names.
class SceneLoaderTest : public ::testing::Test {
protected:
    SceneLoaderTest() {
        RegisterTestComponents();
        // The process id keeps parallel runs apart and the test name keeps tests within a run
        // apart. current_test_info() is already set while the fixture is being constructed.
        _root = fs::temp_directory_path() / ("fogshot-scene-" + std::to_string(getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids get reused, so a run that was killed may have left a folder of the same
        // name. Stale templates in it would be loaded along with the new ones.
        fs::remove_all(_root);
    }
    ~SceneLoaderTest() override { fs::remove_all(_root); }

    // With no argument the result ends in a separator, because appending an empty path adds one.
    // With a sub folder it does not, which matters when comparing it as a prefix.
    std::string Root(const std::string& sub = "") const { return (_root / sub).string(); }
    // Creates the missing folders first, because std::ofstream does not. The stream is a temporary
    // that closes at the end of its statement, so the text is on disk before a loader opens the
    // file.
    void Write(const std::string& relative, const std::string& text) const {
        fs::path path = _root / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    fs::path _root;
    Scene scene;
    // Declared after scene because it is built from it. Members are destroyed in reverse order, so
    // the scope ends while the scene still exists.
    Scene::Scope scope{scene};
};

// The JSON mixes the accepted spellings: a layer by name or by number, and a scale as one number
// or as three.
TEST_F(SceneLoaderTest, BuildsHierarchyLayersTransformsAndActiveFlags) {
    Write("scenes/Main.json", R"json({
        "layers": {"8": "Unit", "12": "Pedestal"},
        "objects": [
            {"name": "Game", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2, "children": [
                {"name": "Level", "layer": "Unit", "scale": [1, 2, 3], "children": [
                    {"name": "Pedestal", "layer": 12, "active": false}]},
                {"name": "Street"}]},
            {"name": "Off", "active": false, "layer": "Pedestal"}
        ]})json");
    SceneLoader loader(scene, Root());
    std::vector<GameObject*> roots = loader.LoadScene("Main");

    ASSERT_EQ(roots.size(), 2u);
    // The returned list holds the scene's own root objects in file order, so the indices used
    // below are stable.
    EXPECT_EQ(roots, scene.RootObjects());
    GameObject* game = roots[0];
    EXPECT_EQ(game->Name(), "Game");
    EXPECT_EQ(game->GetTransform().LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(game->GetTransform().LocalEulerAngles(), Vector3(0, 90, 0));
    // A single number applies to all three axes: "scale": 2 becomes (2, 2, 2).
    EXPECT_EQ(game->GetTransform().LocalScale(), Vector3(2, 2, 2));
    ASSERT_EQ(game->ChildCount(), 2);
    EXPECT_EQ(game->ChildObject(1)->Name(), "Street");

    GameObject* level = scene.Find("Game/Level");
    ASSERT_NE(level, nullptr);
    // "Unit" is resolved through the "layers" table of the same file, which gives it slot 8.
    EXPECT_EQ(level->Layer(), 8);
    EXPECT_EQ(level->GetTransform().LocalScale(), Vector3(1, 2, 3));
    EXPECT_TRUE(level->ActiveInHierarchy());
    // Find also returns inactive objects. Pedestal has "active": false and is still reached by its
    // path.
    GameObject* pedestal = scene.Find("Game/Level/Pedestal");
    ASSERT_NE(pedestal, nullptr);
    EXPECT_EQ(pedestal->Layer(), 12);
    EXPECT_FALSE(pedestal->ActiveSelf());
    // The names from the file end up in the static Layers table, where code outside the loader can
    // look them up.
    EXPECT_EQ(Layers::LayerToName(12), "Pedestal");
    EXPECT_FALSE(roots[1]->ActiveSelf());
    EXPECT_EQ(roots[1]->Layer(), 12);
    // Off gives no scale and gets 1 on each axis, not 0.
    EXPECT_EQ(roots[1]->GetTransform().LocalScale(), Vector3(1, 1, 1));
}

// One component receives a value for each field except Untouched, which keeps its default.
TEST_F(SceneLoaderTest, SetsEveryFieldKindAndKeepsDefaultsOfFieldsLeftOut) {
    Write("scenes/Main.json", R"json({"objects": [{"name": "Thing", "components": [{"type": "Kinds",
        "enabled": false, "Base": 0.5, "Flag": true, "Count": -7, "Speed": 2.5, "Label": "hi",
        "Size": [1, 2], "Offset": [1, 2, 3], "Turn": [10, 20, 30], "Tint": [0.1, 0.2, 0.3],
        "Shade": "#FF000080", "Mode": "Fly", "Plain": 2, "Weights": [1, 2.5], "Toggles": [true, false, true],
        "Modes": ["Run", 0], "Names": ["a", "b"], "Waves": [{"Count": 3}, {"Count": 4}],
        "Spot": {"Count": 9}, "Tag": {"Text": "x"}}]}]})json");
    SceneLoader loader(scene, Root());
    loader.LoadScene("Main");

    Kinds* k = scene.Find("Thing")->GetComponent<Kinds>();
    ASSERT_NE(k, nullptr);
    EXPECT_FALSE(k->Enabled());
    EXPECT_FLOAT_EQ(k->Base(), 0.5f) << "inherited private field";
    EXPECT_TRUE(k->flag);
    EXPECT_EQ(k->count, -7);
    EXPECT_EQ(k->untouched, 42);
    EXPECT_FLOAT_EQ(k->speed, 2.5f);
    EXPECT_EQ(k->label, "hi");
    EXPECT_EQ(k->size, Vector2(1, 2));
    EXPECT_EQ(k->offset, Vector3(1, 2, 3));
    // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1.
    // std::abs accepts both.
    EXPECT_NEAR(std::abs(Quaternion::Dot(k->turn, Quaternion::Euler(10, 20, 30))), 1.0f, 1e-5f);
    // Three components leave out alpha, which then becomes 1.
    EXPECT_EQ(k->tint, Color(0.1f, 0.2f, 0.3f, 1));
    // The hex digits read as red, green, blue, alpha: FF is 1, the two 00 are 0, and 80 is 128 of
    // 255.
    EXPECT_EQ(k->shade, Color(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(k->mode, Mode::Fly);
    EXPECT_EQ(k->plain, Plain::C);
    EXPECT_EQ(k->weights, (std::vector<float>{1, 2.5f}));
    EXPECT_EQ(k->toggles, (std::vector<bool>{true, false, true}));
    // Names and numbers may be mixed in one list: "Run" goes through the registered names and 0 is
    // taken as the value of Walk.
    EXPECT_EQ(k->modes, (std::vector<Mode>{Mode::Run, Mode::Walk}));
    EXPECT_EQ(k->names, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(k->waves.size(), 2u);
    EXPECT_EQ(k->waves[1].count, 4);
    EXPECT_EQ(k->spot.count, 9);
    // The added "!" proves that the Custom function ran, since a plain copy of the text would give
    // "x".
    EXPECT_EQ(k->tag, "x!");
}

// Game refers to Later, which stands after it in the file, and to a template. This can only work
// if references are resolved once the objects exist, and hooks have to wait until that is done.
TEST_F(SceneLoaderTest, ResolvesForwardTemplateAndComponentReferencesBeforeAnyHookRuns) {
    Write("templates/Enemy.json", R"json({"name": "Enemy", "children": [
        {"name": "Head", "components": [{"type": "Probe", "Value": 3}]}]})json");
    Write("scenes/Main.json", R"json({"templates": ["Enemy"], "objects": [
        {"name": "Game", "components": [{"type": "Links", "Target": "Later/Pedestal", "Anchor": "Game/Level",
            "Probe": "Later/Pedestal", "Pools": ["Later", "#Enemy", null, "#Enemy/Head"],
            "Probes": ["#Enemy/Head", "Later/Pedestal"], "Waves": [{"Spawn": "Game"}], "Prefab": "#Enemy"}],
         "children": [{"name": "Level"}]},
        {"name": "Later", "children": [
            {"name": "Pedestal", "components": [{"type": "Probe", "Value": 5, "Peer": "Game/Level"}]}]}
    ]})json");
    SceneLoader loader(scene, Root());
    loader.LoadScene("Main");

    GameObject* enemy = scene.FindTemplate("Enemy");
    ASSERT_NE(enemy, nullptr);
    GameObject* pedestal = scene.Find("Later/Pedestal");
    GameObject* level = scene.Find("Game/Level");
    // Fetched through the object's path, as the loader does for component references: a path leads
    // to an object, and the field's type decides which component of it is taken.
    Links* links = scene.Find("Game")->GetComponent<Links>();
    ASSERT_NE(links, nullptr);
    EXPECT_EQ(links->target, pedestal);
    EXPECT_EQ(links->anchor, &level->GetTransform());
    EXPECT_EQ(links->probe, pedestal->GetComponent<Probe>());
    // The null keeps its place at index 2. Dropping it would move the entries behind it and break
    // code that relies on positions.
    EXPECT_EQ(links->pools,
              (std::vector<GameObject*>{scene.Find("Later"), enemy, nullptr, enemy->FindChild("Head")}));
    ASSERT_EQ(links->probes.size(), 2u);
    EXPECT_EQ(links->probes[0]->Value(), 3);
    EXPECT_EQ(links->probes[1], pedestal->GetComponent<Probe>());
    // References inside nested structs are resolved as well, not just those directly on the
    // component.
    EXPECT_EQ(links->waves[0].spawn, scene.Find("Game"));
    EXPECT_EQ(links->prefab, enemy);

    Probe* probe = pedestal->GetComponent<Probe>();
    // These two are the snapshot from Awake. 5 and level show that values and references were both
    // in place by then.
    EXPECT_EQ(probe->valueAtAwake, 5);
    EXPECT_EQ(probe->peerAtAwake, level);
    EXPECT_EQ(enemy->FindChild("Head")->GetComponent<Probe>()->valueAtAwake, -1) << "templates never wake";
}

// Game covers null and Bare covers absence. Bare still has to give Points and Spots, but an empty
// list satisfies a required list, since there is no missing reference in it.
TEST_F(SceneLoaderTest, OptionalReferencesMayBeNullOrLeftOutAndRequiredOnesLoad) {
    Write("scenes/Main.json", R"json({"objects": [
        {"name": "Game", "components": [{"type": "Needs", "View": "Game", "Points": ["Game"],
            "Spots": [{"Point": "Game"}], "Extras": [null, "Game"], "Owner": null}]},
        {"name": "Bare", "components": [{"type": "Needs", "View": "Bare", "Points": [], "Spots": []}]}
    ]})json");
    SceneLoader loader(scene, Root());
    loader.LoadScene("Main");

    GameObject* game = scene.Find("Game");
    const Needs* full = game->GetComponent<Needs>();
    EXPECT_EQ(full->view, &game->GetTransform());
    EXPECT_EQ(full->spots[0].point, game);
    EXPECT_EQ(full->extras, (std::vector<GameObject*>{nullptr, game}));
    EXPECT_EQ(full->owner, nullptr);
    const Needs* bare = scene.Find("Bare")->GetComponent<Needs>();
    EXPECT_EQ(bare->spare, nullptr);
    EXPECT_TRUE(bare->points.empty());
}

// A scene with a "templates" list loads just those files, and a scene without one loads the
// folder. A file can hold one template or several under a "templates" key.
TEST_F(SceneLoaderTest, TemplatesComeFromTheSceneListOrTheWholeFolder) {
    Write("templates/Enemy.json", R"json({"name": "Enemy"})json");
    Write("templates/Props.json", R"json({"templates": [{"name": "Crate"}, {"name": "Barrel"}]})json");
    Write("scenes/Listed.json", R"json({"templates": ["Enemy"], "objects": []})json");
    Write("scenes/Everything.json", R"json({"objects": []})json");

    SceneLoader listed(scene, Root());
    listed.LoadScene("Listed");
    EXPECT_NE(scene.FindTemplate("Enemy"), nullptr);
    EXPECT_EQ(scene.FindTemplate("Crate"), nullptr);
    // Takes the file name without folder or extension. Both templates come back in file order, so
    // props[1] is Barrel.
    std::vector<GameObject*> props = listed.LoadTemplates("Props");
    ASSERT_EQ(props.size(), 2u);
    EXPECT_EQ(props[1], scene.FindTemplate("Barrel"));
    // The second call returns the same pointers. Loading again would run into the rule that
    // template names are unique.
    EXPECT_EQ(listed.LoadTemplates("Props"), props) << "a file loads once";

    // A second scene starts without templates, so what it finds must come from its own loader. The
    // fixture's scope still belongs to the first scene, so the loader has to work on the scene
    // passed to it.
    Scene other;
    SceneLoader everything(other, Root());
    everything.LoadScene("Everything");
    for (const char* name : {"Enemy", "Crate", "Barrel"})
        EXPECT_NE(other.FindTemplate(name), nullptr) << name;
}

// Paths in a template file start at the template's root, not at the scene: "Body/Head" is a child
// of Enemy and "." is Enemy itself.
TEST_F(SceneLoaderTest, CopyOfALoadedTemplatePointsItsRegisteredReferencesAtTheCopy) {
    Write("templates/Bullet.json", R"json({"name": "Bullet"})json");
    Write("templates/Enemy.json", R"json({"name": "Enemy",
        "components": [{"type": "Links", "Target": "Body/Head", "Anchor": "Body", "Probe": "Body/Head",
            "Pools": [".", "Body"], "Probes": ["Body/Head"], "Waves": [{"Spawn": "Body/Head"}],
            "Prefab": "#Bullet"}],
        "children": [{"name": "Body", "children": [
            {"name": "Head", "components": [{"type": "Probe", "Peer": ""}]}]}]})json");
    SceneLoader loader(scene, Root());
    // Comes first so that "#Bullet" can be found while Enemy is loaded.
    loader.LoadTemplates("Bullet");
    // at(0) throws on an empty list, which ends the test with an error instead of reading past the
    // end.
    GameObject* enemy = loader.LoadTemplates("Enemy").at(0);

    GameObject* copy = scene.Instantiate(*enemy);
    GameObject* body = copy->FindChild("Body");
    GameObject* head = copy->FindChild("Body/Head");
    Links* links = copy->GetComponent<Links>();
    EXPECT_EQ(links->target, head);
    EXPECT_EQ(links->anchor, &body->GetTransform());
    EXPECT_EQ(links->probe, head->GetComponent<Probe>());
    // The "." entry becomes the copy's root, so the root itself is remapped as well as the objects
    // below it.
    EXPECT_EQ(links->pools, (std::vector<GameObject*>{copy, body}));
    EXPECT_EQ(links->probes, (std::vector<Probe*>{head->GetComponent<Probe>()}));
    EXPECT_EQ(links->waves[0].spawn, head);
    EXPECT_EQ(links->prefab, scene.FindTemplate("Bullet")) << "references out of the copied tree stay";
    EXPECT_EQ(head->GetComponent<Probe>()->peerAtAwake, copy) << "remapped before the copy wakes";
    EXPECT_EQ(enemy->GetComponent<Links>()->target, enemy->FindChild("Body/Head"))
        << "the template keeps its own";
}

// Each case is a set of files, the scene to load and a part of the message that must come back. A
// message gives the file, then the object path, component and field, so that someone editing data
// can find the mistake.
TEST_F(SceneLoaderTest, BadDataNamesTheFileAndThePlace) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> files;
        std::string expected;
        // Comes last with a default, so most cases can leave it out and only the one for a missing
        // file names another scene.
        std::string scene = "Main";
    };
    // Wraps a list of objects into a Main.json. The text goes in unchecked, so broken JSON can be
    // passed as well.
    auto main = [](std::string objects) {
        return std::vector<std::pair<std::string, std::string>>{
            {"scenes/Main.json", R"json({"objects": [)json" + objects + "]}"}};
    };
    // Puts the given fields behind the type of a single component on Game, so messages from these
    // cases name "Game: component Kinds".
    auto kinds = [&](std::string fields) {
        return main(R"json({"name": "Game", "components": [{"type": "Kinds", )json" + fields + "}]}");
    };
    auto links = [&](std::string fields) {
        return main(R"json({"name": "Game", "components": [{"type": "Links", )json" + fields + "}]}");
    };
    // An object with `depth` levels of children below it.
    auto nested = [](int depth) {
        // For a depth of 1 this gives {"name": "A", "children": [{"name": "A"}]}. The second loop
        // closes as many levels as the first one opened.
        std::string text;
        for (int i = 0; i < depth; ++i) text += R"json({"name": "A", "children": [)json";
        text += R"json({"name": "A"})json";
        for (int i = 0; i < depth; ++i) text += "]}";
        return text;
    };
    // A Needs with every required reference given, but for the changes in `fields`.
    auto needs = [&](std::string fields) {
        return main(R"json({"name": "Game", "components": [{"type": "Needs", )json" + fields + "}]}");
    };
    // Some cases sit on a boundary. Byte 27 is the second comma, counted from 1 with the 13
    // characters that main puts in front. 1e400 is too large even for a double and fails in the
    // parser, while -1e300 fits a double and fails at the float field. Nesting of 150 exceeds the
    // limit of 100. The last case expects the blame on Enemy2.json, so templates must load in a
    // fixed order, which std::filesystem does not give when listing a folder.
    const std::vector<Case> cases = {
        {{}, "scenes/Missing.json: cannot open the file", "Missing"},
        {main(R"json({"name": "A",, })json"), "scenes/Main.json: malformed JSON at byte 27: "},
        {main(
             R"json({"name": "Game", "children": [
                  {"name": "Level", "components": [{"type": "Nope"}]}]})json"),
         "scenes/Main.json: Game/Level: unknown component type 'Nope'"},
        {kinds(R"json("Sped": 1)json"), "scenes/Main.json: Game: component Kinds: unknown field 'Sped'"},
        {kinds(R"json("Speed": "fast")json"),
         "Game: component Kinds: field Speed: expected a number, got a string"},
        {kinds(R"json("Count": 1.5)json"),
         "Game: component Kinds: field Count: expected a whole number, got 1.5"},
        {kinds(R"json("Offset": [1, "2", 3])json"), "field Offset[1]: expected a number, got a string"},
        {kinds(R"json("Speed": 1e400)json"), "scenes/Main.json: malformed JSON: number overflow"},
        {kinds(R"json("Speed": -1e300)json"), "field Speed: the number -1e+300 is out of range"},
        {main(nested(150)), "children[0]: objects nested more than 100 levels deep"},
        {kinds(R"json("Tint": "red")json"), "field Tint: expected a colour"},
        {kinds(R"json("Mode": "Swim")json"), "field Mode: unknown value 'Swim' (known: Walk, Run, Fly)"},
        {kinds(R"json("Plain": "B")json"), "field Plain: the values of this enum have no names"},
        {kinds(R"json("Waves": [{"Count": 1}, {"Cout": 1}])json"), "field Waves[1]: unknown field 'Cout'"},
        {kinds(R"json("Tag": {})json"), "field Tag: missing 'Text'"},
        {links(R"json("Pools": ["Game", "Pool/Enemy"])json"),
         "scenes/Main.json: Game: component Links: field Pools[1]: no object at path 'Pool/Enemy'"},
        {links(R"json("Target": 5)json"), "field Target: expected an object path, \"#Template\" or null"},
        {links(R"json("Target": ".")json"), "field Target: a path in a scene file starts with"},
        {links(R"json("Prefab": "#Ghost")json"), "field Prefab: no template 'Ghost'"},
        {links(R"json("Probe": "Game")json"), "field Probe: the object at 'Game' has no Probe"},
        {needs(R"json("Points": [], "Spots": [])json"),
         "scenes/Main.json: Game: component Needs: missing field 'View': a reference the game needs"},
        {needs(R"json("View": null, "Points": [], "Spots": [])json"),
         "scenes/Main.json: Game: component Needs: field View: null, but the game needs this reference"},
        {needs(R"json("View": "Game", "Points": ["Game", null], "Spots": [])json"),
         "Game: component Needs: field Points[1]: null, but the game needs"},
        {needs(R"json("View": "Game", "Points": [], "Spots": [{"Point": "Game"}, {}])json"),
         "Game: component Needs: field Spots[1]: missing field 'Point'"},
        {needs(R"json("View": "Game", "Points": [], "Spots": [{"Point": null}])json"),
         "Game: component Needs: field Spots[0].Point: null, but"},
        {needs(R"json("View": "Game", "Points": [])json"), "Game: component Needs: missing field 'Spots'"},
        {main(R"json({"name": "Game", "layer": "Nowhere"})json"), "Game: layer: unknown layer 'Nowhere'"},
        {main(R"json({"name": "Game", "layer": 32})json"), "Game: layer: layer 32 is not 0..31"},
        {main(R"json({"name": "Game", "positon": [0, 0, 0]})json"), "Game: unknown key 'positon'"},
        {main(R"json({"name": "Game", "position": [1, 2]})json"),
         "Game: position: expected [x, y, z], got a list of 2"},
        {main(R"json({"name": "A"}, {"position": [0, 0, 0]})json"),
         "scenes/Main.json: objects[1]: missing 'name'"},
        {{{"scenes/Main.json", R"json({"templates": ["Enemy"]})json"}},
         "scenes/Main.json: templates[0]: no template file"},
        {{{"scenes/Main.json", R"json({"layers": {"40": "Far"}})json"}},
         "scenes/Main.json: layers: '40' is not a layer slot"},
        {{{"scenes/Main.json", R"json({"objects": []})json"},
          {"templates/Enemy.json",
           R"json({"name": "Enemy", "children": [
               {"name": "Head", "components": [{"type": "Probe", "Value": "x"}]}]})json"}},
         "templates/Enemy.json: Enemy/Head: component Probe: field Value: expected a whole number, got a "
         "string"},
        {{{"scenes/Main.json", R"json({"objects": []})json"},
          {"templates/Enemy.json", R"json({"name": "Enemy"})json"},
          {"templates/Enemy2.json", R"json({"name": "Enemy"})json"}},
         "templates/Enemy2.json: Enemy: a template named 'Enemy' exists already"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // A folder and a Scene per case keep templates from leaking into the next one, where a
        // leftover Enemy would cause a duplicate name.
        std::string folder = "case" + std::to_string(i);
        for (const auto& [path, text] : c.files) Write(folder + "/" + path, text);
        Scene fresh;
        SceneLoader loader(fresh, Root(folder));
        try {
            loader.LoadScene(c.scene);
            // Reached only if nothing was thrown. ADD_FAILURE records the problem and goes on, so
            // one bad case doesn't hide the others.
            ADD_FAILURE() << "case " << i << " loaded; expected: " << c.expected;
        } catch (const DataError& e) {
            std::string message = e.what();
            // Looks for the text anywhere in the message, so a case can list just the part it is
            // about.
            EXPECT_NE(message.find(c.expected), std::string::npos)
                << "case " << i << "\n  got:      " << message << "\n  expected: " << c.expected;
            // rfind with position 0 can only match at the start, so this is a "starts with" check:
            // the message must open with the path of this case's folder.
            EXPECT_EQ(message.rfind(Root(folder), 0), 0u) << "case " << i << " names the file: " << message;
        }
    }
}

} // namespace
