#pragma once
// Builds scene objects and templates from the JSON files under an assets folder.
//
//   scenes/<Name>.json     {"layers": {"8": "Unit"}, "templates": ["Enemy"], "objects": [object, ...]}
//                          "layers" names layer slots; "templates" lists the template files to load
//                          (without it every file in templates/ is loaded)
//   templates/<Name>.json  one object, or {"templates": [object, ...]}; each becomes a template
//                          (Scene::CreateTemplate) under its object's name
//   object                 {"name", "layer" (name or number, 0), "active" (true), "position" [x, y, z],
//                           "rotation" (Euler degrees [x, y, z]), "scale" ([x, y, z] or a number),
//                           "components": [{"type": "Name", "enabled": bool, <field>: <value>, ...}],
//                           "children": [object, ...]}
//
// A reference field holds a path of object names from the root of its tree ("Body/Head"; "" or "."
// is the root itself; in a scene file the path starts with a root object's name), or "#Template"
// (or "#Template/Body/Head") for a template's objects, or null. A component field takes the
// component of its type on that object.
//
// References are required unless registered as optional: a reference field (an object or component
// pointer, a list of them, or a struct holding one) must be in the component's entry and name an
// object, with no null anywhere in it (a list may be empty). A field registered with .Optional()
// (ComponentRegistry.h) may be left out or be null, and so may its list's elements. So a scene that
// forgets or blanks a reference the game relies on stops at load, naming the field, instead of
// crashing when play reaches it. References are resolved after every object of the load
// exists, so they may point forwards. Scene objects are switched on only after the whole file is in
// place, so their Awake sees every field set.
//
// Any fault in the data throws an Engine::DataError naming the file and the place, e.g.
// "assets/scenes/Main.json: Game/Level: component LevelView: field Pools[2]: no object at path
// 'Pool/Enemy'"; the objects built so far stay in the scene, which start-up then abandons.
#include "platform/scene/Fwd.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class SceneLoader {
public:
    SceneLoader(Scene& scene, std::string assetsRoot);
    ~SceneLoader();
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    // scenes/<name>.json with its templates; the scene's root objects in file order.
    std::vector<GameObject*> LoadScene(std::string_view name);
    // templates/<name>.json; a file this loader has loaded before is not loaded again.
    std::vector<GameObject*> LoadTemplates(std::string_view name);

private:
    class Batch;

    std::string TemplatePath(std::string_view name) const;
    void LoadTemplateFile(Batch& batch, const std::string& name);

    Scene& _scene;
    std::string _assetsRoot;
    std::unordered_map<std::string, std::vector<GameObject*>> _templateFiles; // file name to its roots
};

} // namespace Engine
