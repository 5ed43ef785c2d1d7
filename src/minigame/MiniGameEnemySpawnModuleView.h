#pragma once
// The spawner's view, on the level's object: the places on either side of the mini-game road, in
// running order (the right list holds at least as many as the left one), and the point every
// enemy faces while it waits.
#include "platform/scene/Component.h"

#include <vector>

namespace Game::MiniGame {

class MiniGameSpawnPoints;

class MiniGameEnemySpawnModuleView final : public Engine::Component {
public:
    MiniGameEnemySpawnModuleView();
    MiniGameEnemySpawnModuleView(const MiniGameEnemySpawnModuleView& other) = default;
    // Scene fields "SpawnEnemyPointsLeft", "SpawnEnemyPointsRight", "PointToWatch".
    static void Describe(Engine::ComponentType<MiniGameEnemySpawnModuleView>& t);

    std::vector<MiniGameSpawnPoints*> SpawnEnemyPointsLeft;
    std::vector<MiniGameSpawnPoints*> SpawnEnemyPointsRight;
    Engine::Transform* PointToWatch = nullptr;
};

} // namespace Game::MiniGame
