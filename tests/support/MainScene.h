#pragma once
// The shipped default scene for game tests: every component type the scene names registered, and
// the scene loaded from an assets folder.
#include "game/GameComponents.h"
#include "platform/scene/SceneLoader.h"
#include "platform/storage/Resources.h"

#include <filesystem>
#include <vector>

namespace TestSupport {

// The scene's root objects, in file order. The shipped assets unless told otherwise.
inline std::vector<Engine::GameObject*>
LoadMainScene(Engine::Scene& scene, const std::filesystem::path& assets = Engine::Resources::FindRoot()) {
    Game::RegisterAllComponents();
    Engine::SceneLoader loader(scene, assets.string());
    return loader.LoadScene("Main");
}

} // namespace TestSupport
