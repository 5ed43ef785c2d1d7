/*
 * Binds the view's public members to the scene fields of the same names, so the level's data fills
 * them.
 */
#include "minigame/MiniGameEnemySpawnModuleView.h"

#include "minigame/MiniGameSpawnPoints.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Transform.h"

namespace Game::MiniGame {

MiniGameEnemySpawnModuleView::MiniGameEnemySpawnModuleView() {
    // The view only holds data for its module and has no per-frame work.
    SetReceivesFrameCalls(false);
}

void MiniGameEnemySpawnModuleView::Describe(Engine::ComponentType<MiniGameEnemySpawnModuleView>& t) {
    t.Field("SpawnEnemyPointsLeft", &MiniGameEnemySpawnModuleView::SpawnEnemyPointsLeft)
        .Field("SpawnEnemyPointsRight", &MiniGameEnemySpawnModuleView::SpawnEnemyPointsRight)
        .Field("PointToWatch", &MiniGameEnemySpawnModuleView::PointToWatch);
}

} // namespace Game::MiniGame
