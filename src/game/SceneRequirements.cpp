/*
 * Checks a loaded scene for components the game relies on, before play begins. The check finds the
 * start-up object among the roots, goes through its game view to the level object, and then tests
 * that object for one view after another. The first one missing ends the check with a DataError,
 * so a scene with several faults reports them one run at a time.
 */
#include "game/SceneRequirements.h"

#include "arena/level/LevelView.h"
#include "combat/armour/ArmorModuleView.h"
#include "combat/bullets/BulletsModuleView.h"
#include "combat/effects/EffectView.h"
#include "combat/props/ItemModuleView.h"
#include "combat/rockets/RocketsModuleView.h"
#include "combat/traffic/TrafficView.h"
#include "game/GameStartBehaviour.h"
#include "guidance/ExclamationMarkModuleView.h"
#include "guidance/HintModuleView.h"
#include "minigame/MiniGameEnemySpawnModuleView.h"
#include "platform/base/DataError.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "ui/GameView.h"

#include <fmt/format.h>

#include <string>
#include <typeinfo>

namespace Game {

namespace {

// Prefers the name the component is registered under, which is the one a scene author knows. The
// fallback is the compiler's own type name, which may be mangled.
std::string NameOf(const std::type_info& type) {
    const std::string_view name = Engine::ComponentRegistry::NameOf(type);
    return name.empty() ? std::string(type.name()) : std::string(name);
}

template <class T>
void Require(const Engine::GameObject& object, std::string_view file, std::string_view why) {
    if (object.GetComponent<T>() != nullptr) return;
    throw Engine::DataError(fmt::format("{}: {}: the game needs a {} component on this object ({})", file,
                                        object.Name(), NameOf(typeid(T)), why));
}

} // namespace

void CheckGameScene(const std::vector<Engine::GameObject*>& roots, std::string_view file) {
    const Engine::GameObject* start = nullptr;
    // Only root objects are looked at, not their children, and null entries are skipped. If two
    // roots carry the component, the later one in the list is the one checked.
    for (const Engine::GameObject* root : roots)
        if (root != nullptr && root->GetComponent<GameStartBehaviour>() != nullptr) start = root;
    if (start == nullptr)
        throw Engine::DataError(fmt::format(
            "{}: no root object has a GameStartBehaviour component: the game has nothing to start from",
            file));
    Require<UI::GameView>(*start, file, "the start-up object's view of the scene");

    // The GameView requirement above must come first, because this line uses the component without
    // a null test.
    const Engine::GameObject* level = start->GetComponent<UI::GameView>()->LevelObject();
    // GameView's Level reference is required by its registration, so it is set here.
    Require<LevelView>(*level, file, "the GameView's Level");
    Require<TrafficView>(*level, file, "the arena's traffic");
    Require<EffectView>(*level, file, "the arena's effects");
    Require<Modules::ExclamationMarkModuleView>(*level, file, "the arena's warning marks");
    Require<Modules::HintModuleView>(*level, file, "the tutorial's hints");
    Require<ItemModuleView>(*level, file, "the arena's props");
    Require<BulletsModuleView>(*level, file, "the arena's bullets");
    Require<ArmorModuleView>(*level, file, "the arena's armour");
    Require<RocketsModuleView>(*level, file, "the helicopter phase's rockets");
    Require<MiniGame::MiniGameEnemySpawnModuleView>(*level, file, "the mini-game's enemies beside the road");
}

} // namespace Game
