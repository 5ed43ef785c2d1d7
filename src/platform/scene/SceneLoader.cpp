/*
 * Turns JSON files into live scene objects and templates in two passes. The first pass reads each
 * file, creates its objects, adds their components and fills plain fields, while each reference is
 * queued with the address it must be written to. The second pass looks up the queued paths once
 * the whole load is built, and only then are scene roots switched on. One Batch carries this state
 * through a single load, so its build, resolve and activate steps must run in that order. The
 * loader itself remembers which template files it has loaded, and faults in the data surface as
 * DataError.
 */
#include "platform/scene/SceneLoader.h"

#include "platform/base/DataError.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneValue.h"
#include "platform/scene/Transform.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>

namespace Engine {
namespace {

// Ordered, so the first fault reported is the first in the file.
using Json = nlohmann::ordered_json;

// The node comes back as an untyped pointer, so the cast holds only while values are made from
// this same ordered Json type, not from plain nlohmann::json.
const Json& NodeOf(const SceneValue& value) {
    return *static_cast<const Json*>(value.Node());
}

// The library's message without its "[json.exception.parse_error.101] " tag.
std::string Untagged(const nlohmann::json::exception& e) {
    // For "[tag] text" the cut falls two characters past the "]", leaving "text". A message
    // without a tag is returned whole.
    std::string what = e.what();
    std::size_t tag = what.find("] ");
    return tag == std::string::npos ? what : what.substr(tag + 2);
}

// A key of an object, named "<place>: key" as object keys are in messages.
SceneValue Key(const SceneValue& object, const char* key) {
    // The key must be present: at() throws the library's own exception otherwise, not a DataError.
    // Callers test Has() first or take the key from Keys().
    return SceneValue(&NodeOf(object).at(key), object.Place() + ": " + key);
}

void ExpectObject(const SceneValue& value) {
    if (!value.IsObject()) value.Fail("expected an object, got " + value.KindName());
}

void ExpectArray(const SceneValue& value) {
    if (!value.IsArray()) value.Fail("expected a list, got " + value.KindName());
}

// Optional keys are read only when present, so without this check a misspelled one such as
// "positon" would be silently ignored.
void CheckKeys(const SceneValue& object, std::initializer_list<std::string_view> allowed) {
    for (const std::string& key : object.Keys())
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            object.Fail("unknown key '" + key + "'");
}

// The result points into the table, and a queued reference keeps that pointer, so the table must
// stay in place until references are resolved.
const FieldInfo* FindMember(const FieldTable& table, std::string_view name) {
    for (const FieldInfo& field : table)
        if (field.name == name) return &field;
    return nullptr;
}

// Every required reference of `fields` is a key of `value` (a component entry or a struct).
void CheckRequired(const SceneValue& value, const FieldTable& fields) {
    // Only presence is tested here; a null under a required key is refused in ReadElement. Callers
    // run this after reading the keys, so an unknown field is reported before a missing one.
    for (const FieldInfo& field : fields)
        if (field.required && !value.Has(field.name))
            value.Fail("missing field '" + field.name + "': a reference the game needs (one that may stay " +
                       "empty is registered as Optional())");
}

} // namespace

// One load: the files it read, the objects it built and the references still to resolve.
class SceneLoader::Batch {
public:
    explicit Batch(Scene& scene) : _scene(scene) {}

    // The returned reference stays good for the life of the batch, even as more files are read,
    // because growing a deque at its end does not move its elements.
    const SceneValue& Read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw DataError(file + ": cannot open the file");
        std::stringstream text;
        text << in.rdbuf();
        try {
            // The last two arguments make the parser throw on errors and skip comments in the
            // file.
            _documents.push_back(Json::parse(text.str(), nullptr, true, true));
        } catch (const Json::parse_error& e) {
            // This handler must come before the general one, since parse_error derives from
            // exception and only it carries the byte position.
            throw DataError(file + ": malformed JSON at byte " + std::to_string(e.byte) + ": " + Untagged(e));
        } catch (const Json::exception& e) {
            // A number past a double ("1e400") is refused by the parser as out of range.
            throw DataError(file + ": malformed JSON: " + Untagged(e));
        }
        _values.emplace_back(&_documents.back(), file);
        return _values.back();
    }

    // Accepts both file forms and returns the template roots in file order. No scene roots are set
    // in the context, so paths inside a template start at its own root, which BuildObject fills
    // in.
    std::vector<GameObject*> BuildTemplates(const SceneValue& file) {
        std::vector<GameObject*> roots;
        Context context;
        context.file = &file.Place();
        ExpectObject(file);
        if (!file.Has("templates")) {
            roots.push_back(BuildObject(file, nullptr, "", Mode::TemplateRoot, context));
            return roots;
        }
        // Once "templates" is present it must be the only key, so object keys written beside the
        // list are refused and not dropped.
        CheckKeys(file, {"templates"});
        SceneValue list = Key(file, "templates");
        ExpectArray(list);
        for (std::size_t i = 0; i < list.Size(); ++i)
            roots.push_back(BuildObject(list.At(i), nullptr, "", Mode::TemplateRoot, context));
        return roots;
    }

    // The caller must have checked that "objects" exists. The context points at the root list
    // while it is still filling; it is read only in ResolveReferences, so the first object may
    // name the last.
    const std::vector<GameObject*>& BuildSceneObjects(const SceneValue& file) {
        SceneValue objects = Key(file, "objects");
        ExpectArray(objects);
        Context context;
        context.file = &file.Place();
        context.sceneRoots = &_sceneRoots;
        for (std::size_t i = 0; i < objects.Size(); ++i)
            _sceneRoots.push_back(BuildObject(objects.At(i), nullptr, "", Mode::SceneRoot, context));
        return _sceneRoots;
    }

    // Call after the last object of the load is built. Each queued path is looked up from the
    // context it was read in, and the result is written straight into the waiting slot.
    void ResolveReferences() {
        for (const Pending& p : _pending) {
            std::string path = p.value.AsString();
            GameObject* target = FindPath(path, p.context, p.value);
            if (p.field->kind == FieldKind::Object) {
                *static_cast<GameObject**>(p.slot) = target;
                continue;
            }
            // A component reference takes the first component on the target that matches the
            // field's type; if several match, the order of Components() decides.
            Component* found = nullptr;
            for (const auto& c : target->Components())
                if ((found = p.field->match(c.get()))) break;
            if (!found)
                p.value.Fail("the object at '" + path + "' has no " +
                             std::string(ComponentRegistry::NameOf(p.field->componentType)));
            p.field->store(p.slot, found);
        }
        _pending.clear();
    }

    // Scene objects wait switched off until every field and reference is in place.
    void ActivateSceneRoots() {
        // Roots are switched on in file order. One marked inactive in the file is simply set to
        // false again.
        for (std::size_t i = 0; i < _sceneRoots.size(); ++i) _sceneRoots[i]->SetActive(_rootActive[i]);
    }

private:
    // The mode decides how BuildObject creates the object, whether it becomes the start of its
    // tree's paths, and whether its active flag is applied now or kept for later.
    enum class Mode { TemplateRoot, SceneRoot, Child };
    // A root has depth 0, so an object at depth 100 still loads and one at depth 101 fails.
    static constexpr int kMaxObjectDepth = 100;

    // Where the paths of a tree start: its root object, or the scene file's root objects.
    struct Context {
        const std::string* file = nullptr; // the place of the file's SceneValue, which outlives the load
        // Null for scene objects, which is how FindPath tells the two kinds of tree apart.
        GameObject* treeRoot = nullptr;
        const std::vector<GameObject*>* sceneRoots = nullptr;
    };

    // The field and slot are raw pointers, so neither the field table nor the component's storage
    // may move before ResolveReferences. The context is a copy because the one it came from is a
    // local of BuildObject.
    struct Pending {
        const FieldInfo* field;
        void* slot;
        SceneValue value;
        Context context;
    };

    // Builds one object and then, by recursion, its children. The context is passed by value: a
    // tree root set here reaches the descendants but not the next template in the same list.
    GameObject* BuildObject(const SceneValue& value, GameObject* parent, const std::string& parentPath,
                            Mode mode, Context context, int depth = 0) {
        ExpectObject(value);
        // Each level is a frame of this recursion (and of every walk of the tree later).
        if (depth > kMaxObjectDepth)
            value.Fail("objects nested more than " + std::to_string(kMaxObjectDepth) + " levels deep");
        if (!value.Has("name")) value.Fail("missing 'name'");
        std::string name = Key(value, "name").AsString();
        // A slash separates names in reference paths, so a name holding one could not be reached
        // by path.
        if (name.empty() || name.find('/') != std::string::npos)
            Key(value, "name").Fail("'" + name + "' is not an object name (empty, or has a '/')");
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        // Wraps the same node again under a readable place: parent path "Game" and name "Level" in
        // Main.json give "Main.json: Game/Level" in later messages.
        SceneValue object(value.Node(), *context.file + ": " + path);
        CheckKeys(object,
                  {"name", "layer", "active", "position", "rotation", "scale", "components", "children"});

        GameObject* o = nullptr;
        if (mode == Mode::TemplateRoot) {
            // Templates are found by name across the whole scene, so a duplicate is refused even
            // when it comes from another file.
            if (_scene.FindTemplate(name)) object.Fail("a template named '" + name + "' exists already");
            o = _scene.CreateTemplate(name);
            context.treeRoot = o;
        } else if (mode == Mode::SceneRoot) {
            o = _scene.CreateGameObject(name);
            // Switched off before any component is added, so nothing below this root starts while
            // fields are still unset.
            o->SetActive(false);
        } else {
            o = _scene.CreateGameObject(name, &parent->GetTransform());
        }

        bool active = object.Has("active") ? Key(object, "active").AsBool() : true;
        if (mode == Mode::SceneRoot) {
            // Pushed once for each scene root, in build order, so the index matches _sceneRoots
            // when the flags are applied.
            _rootActive.push_back(active);
        } else {
            o->SetActive(active);
        }
        if (object.Has("layer")) o->SetLayer(ReadLayer(Key(object, "layer")));
        Transform& t = o->GetTransform();
        if (object.Has("position")) t.SetLocalPosition(Key(object, "position").AsVector3());
        if (object.Has("rotation")) t.SetLocalEulerAngles(Key(object, "rotation").AsVector3());
        if (object.Has("scale")) {
            SceneValue scale = Key(object, "scale");
            // A single number scales evenly: 2 becomes (2, 2, 2).
            if (scale.IsNumber()) {
                float s = scale.AsFloat();
                t.SetLocalScale({s, s, s});
            } else {
                t.SetLocalScale(scale.AsVector3());
            }
        }
        if (object.Has("components")) {
            SceneValue list = Key(object, "components");
            ExpectArray(list);
            for (std::size_t i = 0; i < list.Size(); ++i) BuildComponent(object, list.At(i), *o, context);
        }
        if (object.Has("children")) {
            SceneValue list = Key(object, "children");
            ExpectArray(list);
            // Children share this object's context, so their paths start at the tree's root and
            // not at their parent.
            for (std::size_t i = 0; i < list.Size(); ++i)
                BuildObject(list.At(i), o, path, Mode::Child, context, depth + 1);
        }
        return o;
    }

    // Takes a name or a number. Names are looked up in Layers, which is why LoadScene sets them
    // before it builds anything.
    static int ReadLayer(const SceneValue& value) {
        if (value.IsString()) {
            std::string name = value.AsString();
            int layer = Layers::NameToLayer(name);
            // A negative result from the lookup means no layer has that name.
            if (layer < 0) value.Fail("unknown layer '" + name + "'");
            return layer;
        }
        if (!value.IsNumber()) value.Fail("expected a layer name or number, got " + value.KindName());
        int layer = value.AsInt();
        if (layer < 0 || layer >= Layers::kCount)
            value.Fail("layer " + std::to_string(layer) + " is not 0..31");
        return layer;
    }

    // Adds one component and fills its fields from the entry. Until the type is known, faults are
    // reported at the entry's place in the list; after that the place carries the type name.
    void BuildComponent(const SceneValue& object, const SceneValue& entry, GameObject& o,
                        const Context& context) {
        ExpectObject(entry);
        if (!entry.Has("type")) entry.Fail("missing 'type'");
        std::string type = Key(entry, "type").AsString();
        const ComponentInfo* info = ComponentRegistry::Find(type);
        if (!info) object.Fail("unknown component type '" + type + "'");
        SceneValue component(entry.Node(), object.Place() + ": component " + type);

        // Attached first so that a custom reader may look at its object; the object is not running yet.
        Component* c = o.AddComponent(info->create());
        // Field access starts from this address and not from the Component pointer, so each
        // accessor gets the pointer that the type's registration supplies.
        void* self = info->self ? info->self(*c) : nullptr;
        for (const std::string& key : component.Keys()) {
            if (key == "type") continue;
            // Handled before the field lookup, so a registered field called "enabled" or "type"
            // could not be set from a file.
            if (key == "enabled") {
                c->SetEnabled(Key(component, "enabled").AsBool());
                continue;
            }
            const FieldInfo* field = info->FindField(key);
            if (!field) component.Fail("unknown field '" + key + "'");
            ReadField(*field, self,
                      SceneValue(&NodeOf(component).at(key), component.Place() + ": field " + key), context);
        }
        // An optional or plain field left out of the entry is not touched and keeps the value it
        // had after create().
        CheckRequired(component, info->fields);
    }

    // Sends a field one of three ways: to its custom reader, to ReadElement once, or to
    // ReadElement for each list item. The owner is a component or, for nested fields, the struct's
    // own slot.
    void ReadField(const FieldInfo& field, void* owner, const SceneValue& value, const Context& context) {
        if (field.kind == FieldKind::Custom) {
            field.read(owner, value);
            return;
        }
        void* slot = field.access(owner);
        if (!field.list) {
            ReadElement(field, slot, value, context);
            return;
        }
        ExpectArray(value);
        std::size_t count = value.Size();
        // The list gets its final size before any element address is taken; growing it later would
        // leave queued slots pointing at freed memory.
        field.resize(slot, count);
        // The packed bits have no address of their own to hand out, so such a list has no element
        // accessor and is filled here.
        if (!field.at) { // std::vector<bool>
            auto& bits = *static_cast<std::vector<bool>*>(slot);
            for (std::size_t i = 0; i < count; ++i) bits[i] = value.At(i).AsBool();
            return;
        }
        // Reading an element never resizes the list again, so queued references stay valid.
        for (std::size_t i = 0; i < count; ++i) ReadElement(field, field.at(slot, i), value.At(i), context);
    }

    // Writes one value. The casts trust the field's kind to match the real type behind the slot; a
    // wrong registration would overwrite memory as the wrong type.
    void ReadElement(const FieldInfo& field, void* slot, const SceneValue& value, const Context& context) {
        switch (field.kind) {
        case FieldKind::Bool:
            *static_cast<bool*>(slot) = value.AsBool();
            break;
        case FieldKind::Int:
            *static_cast<int*>(slot) = value.AsInt();
            break;
        case FieldKind::Float:
            *static_cast<float*>(slot) = value.AsFloat();
            break;
        case FieldKind::String:
            *static_cast<std::string*>(slot) = value.AsString();
            break;
        case FieldKind::Vector2:
            *static_cast<Vector2*>(slot) = value.AsVector2();
            break;
        case FieldKind::Vector3:
            *static_cast<Vector3*>(slot) = value.AsVector3();
            break;
        case FieldKind::Quaternion:
            *static_cast<Quaternion*>(slot) = value.AsRotation();
            break;
        case FieldKind::Color:
            *static_cast<Color*>(slot) = value.AsColor();
            break;
        case FieldKind::Enum:
            // The write goes through the field's setter because the concrete enum type is not
            // known here.
            field.setEnum(slot, ReadEnum(field, value));
            break;
        case FieldKind::Object:
        case FieldKind::Component:
            if (value.IsNull()) {
                if (field.required)
                    value.Fail("null, but the game needs this reference (one that may stay empty is "
                               "registered as Optional())");
                if (field.kind == FieldKind::Object) {
                    *static_cast<GameObject**>(slot) = nullptr;
                } else {
                    field.store(slot, nullptr);
                }
            } else if (value.IsString()) {
                // Only queued: the target may not exist yet, so the slot keeps its old value until
                // ResolveReferences.
                _pending.push_back({&field, slot, value, context});
            } else {
                value.Fail("expected an object path, \"#Template\" or null, got " + value.KindName());
            }
            break;
        // The struct's slot becomes the owner for its members, so structs inside structs and lists
        // inside structs work by the same recursion.
        case FieldKind::Struct:
            ExpectObject(value);
            for (const std::string& key : value.Keys()) {
                const FieldInfo* member = FindMember(*field.members, key);
                if (!member) value.Fail("unknown field '" + key + "'");
                ReadField(*member, slot, value.Member(key), context);
            }
            CheckRequired(value, *field.members);
            break;
        // ReadField deals with custom fields before calling here, so its calls do not reach this
        // case.
        case FieldKind::Custom:
            value.Fail("a custom field cannot be read here");
            break;
        }
    }

    // A number is taken as it is, without checking that it belongs to a named value. A name is
    // compared exactly, and the names passed over are collected for the error message.
    static long long ReadEnum(const FieldInfo& field, const SceneValue& value) {
        if (value.IsNumber()) return value.AsInt();
        if (!value.IsString()) value.Fail("expected a name or a number, got " + value.KindName());
        std::string name = value.AsString();
        const EnumNameTable* names = FieldListBase::FindEnumNames(field.enumType);
        if (!names) value.Fail("the values of this enum have no names; give '" + name + "' as a number");
        std::string known;
        for (const auto& [n, v] : *names) {
            if (n == name) return v;
            known += (known.empty() ? "" : ", ") + n;
        }
        value.Fail("unknown value '" + name + "' (known: " + known + ")");
    }

    // Finds the object a path names, or fails at the place of the reference; it does not return
    // null. A leading "#" picks a template, otherwise the search starts from the tree the
    // reference was read in.
    GameObject* FindPath(const std::string& path, const Context& context, const SceneValue& value) const {
        if (!path.empty() && path[0] == '#') {
            std::size_t slash = path.find('/');
            // For "#Enemy/Body/Head" the slash is at 6, so five characters from position 1 give
            // "Enemy" and the rest is "Body/Head".
            std::string name = path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
            // The lookup covers the whole scene, so templates from earlier loads can be named as
            // well as those of this one.
            GameObject* tpl = _scene.FindTemplate(name);
            if (!tpl) value.Fail("no template '" + name + "'");
            if (slash == std::string::npos) return tpl;
            std::string rest = path.substr(slash + 1);
            GameObject* found = tpl->FindChild(rest);
            if (!found) value.Fail("no object at path '" + rest + "' in template '" + name + "'");
            return found;
        }
        if (context.treeRoot) {
            if (path.empty() || path == ".") return context.treeRoot;
            GameObject* found = context.treeRoot->FindChild(path);
            if (!found) value.Fail("no object at path '" + path + "'");
            return found;
        }
        if (path.empty() || path == ".")
            value.Fail("a path in a scene file starts with the name of a root object");
        std::size_t slash = path.find('/');
        // For "Game/Level/Door" this gives "Game", and "Level/Door" is searched below it. Without
        // a slash the whole path is the root's name.
        std::string first = path.substr(0, slash);
        // Root names may repeat. A bare name takes the first match, while a longer path moves on
        // to the next root of that name when the first has no such child.
        for (GameObject* root : *context.sceneRoots) {
            if (root->Name() != first) continue;
            if (slash == std::string::npos) return root;
            if (GameObject* found = root->FindChild(path.substr(slash + 1))) return found;
        }
        value.Fail("no object at path '" + path + "'");
    }

    Scene& _scene;
    std::deque<Json> _documents; // pending references point into these
    // A deque, because Read hands out references to these and each context points at a place held
    // in one.
    std::deque<SceneValue> _values;
    std::vector<Pending> _pending;
    std::vector<GameObject*> _sceneRoots;
    // Kept apart from the objects, which all stay inactive until the load is complete.
    std::vector<bool> _rootActive;
};

SceneLoader::SceneLoader(Scene& scene, std::string assetsRoot)
    : _scene(scene), _assetsRoot(std::move(assetsRoot)) {}

SceneLoader::~SceneLoader() = default;

std::string SceneLoader::TemplatePath(std::string_view name) const {
    return _assetsRoot + "/templates/" + std::string(name) + ".json";
}

// Builds a file at most once per loader. The right side is evaluated first, so a file that throws
// while being built leaves no entry. References stay queued in the batch for the caller to
// resolve.
void SceneLoader::LoadTemplateFile(Batch& batch, const std::string& name) {
    if (_templateFiles.contains(name)) return;
    _templateFiles[name] = batch.BuildTemplates(batch.Read(TemplatePath(name)));
}

// A repeated call returns the same template objects. On a first load the batch holds this file
// alone, so "#" references can reach only its own templates and those already in the scene.
std::vector<GameObject*> SceneLoader::LoadTemplates(std::string_view name) {
    std::string key(name);
    if (!_templateFiles.contains(key)) {
        Batch batch(_scene);
        LoadTemplateFile(batch, key);
        batch.ResolveReferences();
    }
    return _templateFiles[key];
}

// The order matters: layer names, then templates, then objects, then references, and activation
// last. All files share one batch, so templates may refer to each other whichever is read first.
std::vector<GameObject*> SceneLoader::LoadScene(std::string_view name) {
    Batch batch(_scene);
    const SceneValue& file = batch.Read(_assetsRoot + "/scenes/" + std::string(name) + ".json");
    ExpectObject(file);
    CheckKeys(file, {"layers", "templates", "objects"});

    // Layer names first: templates name layers too.
    if (file.Has("layers")) {
        SceneValue layers = Key(file, "layers");
        ExpectObject(layers);
        for (const std::string& slot : layers.Keys()) {
            // Two digits at most keep stoi within range: "8" and "08" both give slot 8, while
            // "-1", "100" and an empty key become -1 and fail below, as does "32".
            bool digits = !slot.empty() && slot.size() <= 2 &&
                          std::all_of(slot.begin(), slot.end(), [](char c) { return c >= '0' && c <= '9'; });
            int layer = digits ? std::stoi(slot) : -1;
            if (layer < 0 || layer >= Layers::kCount) layers.Fail("'" + slot + "' is not a layer slot 0..31");
            Layers::SetName(layer, layers.Member(slot).AsString());
        }
    }

    std::vector<std::string> templates;
    // An empty list loads no templates; leaving the key out loads every .json file directly in the
    // folder.
    if (file.Has("templates")) {
        SceneValue list = Key(file, "templates");
        ExpectArray(list);
        for (std::size_t i = 0; i < list.Size(); ++i) {
            std::string templateName = list.At(i).AsString();
            // Checked here so that the message points at the list entry in the scene file and not
            // just at a file that cannot be opened.
            if (!std::filesystem::is_regular_file(TemplatePath(templateName)))
                list.At(i).Fail("no template file '" + TemplatePath(templateName) + "'");
            templates.push_back(templateName);
        }
    } else if (std::filesystem::is_directory(_assetsRoot + "/templates")) {
        for (const auto& entry : std::filesystem::directory_iterator(_assetsRoot + "/templates"))
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                templates.push_back(entry.path().stem().string());
        // Directory order is unspecified, so sorting makes the load order, and the first fault
        // reported, the same on each run.
        std::sort(templates.begin(), templates.end());
    }
    for (const std::string& templateName : templates) LoadTemplateFile(batch, templateName);

    std::vector<GameObject*> roots;
    if (file.Has("objects")) roots = batch.BuildSceneObjects(file);
    batch.ResolveReferences();
    // Must follow ResolveReferences, since switching a root on lets its components run and they
    // may use their references at once.
    batch.ActivateSceneRoots();
    return roots;
}

} // namespace Engine
