/*
 * Turns the controller name in a scene value into a loaded controller and sets it on the animator.
 * SharedAnimatorController takes the root of the current Resources, picks that root's loader and
 * cache, and loads on a miss.
 */
#include "platform/animation/AnimationComponents.h"

#include "platform/animation/AnimationLoader.h"
#include "platform/animation/Animator.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneValue.h"
#include "platform/storage/Resources.h"

#include <map>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {

struct Folder {
    std::unique_ptr<AnimationLoader> loader;
    // The transparent comparison lets find() take a string_view without building a string.
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers;
};

// The map is static, so loaders and controllers stay until the program ends. Adding a root does
// not move the other nodes, so a returned reference stays valid.
Folder& FolderOf(const std::filesystem::path& root) {
    static std::map<std::filesystem::path, Folder> folders;
    Folder& folder = folders[root];
    if (!folder.loader) folder.loader = std::make_unique<AnimationLoader>(root);
    return folder;
}

} // namespace

std::shared_ptr<const AnimatorController> SharedAnimatorController(std::string_view name) {
    Resources* resources = Current<Resources>::TryGet();
    if (!resources) throw std::runtime_error("no assets folder is current to read the controller from");
    Folder& folder = FolderOf(resources->Root());
    auto it = folder.controllers.find(name);
    if (it != folder.controllers.end()) return it->second;
    // A throw here leaves the cache unchanged, so the next request reads the file again.
    auto controller = folder.loader->LoadController(name);
    folder.controllers.emplace(std::string(name), controller);
    return controller;
}

void Animator::Describe(ComponentType<Animator>& t) {
    t.Custom("Controller", [](Animator& animator, const SceneValue& value) {
         if (value.IsNull()) {
             animator.SetController(nullptr);
             return;
         }
         std::string name = value.AsString();
         try {
             animator.SetController(SharedAnimatorController(name));
         } catch (const std::exception& e) {
             // Puts the controller's name before the loader's message and reports both against the
             // scene value.
             value.Fail(std::string("controller '") + name + "': " + e.what());
         }
     }).Field("Speed", &Animator::_speed);
}

void RegisterAnimationComponents() {
    ComponentRegistry::Register<Animator>("Animator", &Animator::Describe);
}

} // namespace Engine
