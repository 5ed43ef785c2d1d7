/*
 * Stores one timing factor per scene spot and reads the position from the transform on request, so
 * the component needs no frame calls.
 */
#include "minigame/MiniGameSpawnPoints.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Transform.h"

namespace Game::MiniGame {

MiniGameSpawnPoints::MiniGameSpawnPoints() {
    SetReceivesFrameCalls(false);
}

void MiniGameSpawnPoints::Describe(Engine::ComponentType<MiniGameSpawnPoints>& t) {
    t.Field("Factor", &MiniGameSpawnPoints::Factor);
}

Engine::Vector3 MiniGameSpawnPoints::Position() const {
    return GetTransform().Position();
}

} // namespace Game::MiniGame
