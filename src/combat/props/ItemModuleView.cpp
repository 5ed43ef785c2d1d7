/*
 * Binds the module's scene fields and keeps the markers' and walls' original local positions.
 * ItemModule moves those objects every level and works out each new place from these records, so
 * they must be taken before the first move and never again.
 */
#include "combat/props/ItemModuleView.h"

#include "combat/props/ItemView.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Game {

namespace {

// Keeps the order of the markers, because ItemModule pairs markers and positions by index. A null
// marker is not allowed for.
std::vector<Engine::Vector3> LocalPositions(const std::vector<Engine::Transform*>& markers) {
    std::vector<Engine::Vector3> positions;
    positions.reserve(markers.size());
    for (const Engine::Transform* marker : markers) positions.push_back(marker->LocalPosition());
    return positions;
}

} // namespace

void ItemModuleView::Describe(Engine::ComponentType<ItemModuleView>& t) {
    t.Inherit(&UI::Pool::MultiplyComponentPoolFactory::Describe)
        .Field("SpawnPoints", &ItemModuleView::SpawnPoints)
        .Field("ItemsToSpawn", &ItemModuleView::ItemsToSpawn)
        .Field("SpawnPointsNearPlayer", &ItemModuleView::SpawnPointsNearPlayer)
        .Field("WallsObject", &ItemModuleView::WallsObject)
        .Field("MiniGameItemsToSpawn", &ItemModuleView::MiniGameItemsToSpawn)
        .Field("MiniGameSpawnPoints", &ItemModuleView::MiniGameSpawnPoints)
        .Field("BankBuilding", &ItemModuleView::BankBuilding);
}

void ItemModuleView::RecordStartPositions() {
    // A later call would record markers that the module has already moved, and the next level's
    // offsets would start from there.
    if (_recorded) return;
    _recorded = true;
    _spawnPointLocalPositions = LocalPositions(SpawnPoints);
    _spawnPointLocalPositionsNearPlayer = LocalPositions(SpawnPointsNearPlayer);
    _miniGameSpawnPointLocalPositions = LocalPositions(MiniGameSpawnPoints);
    // Without walls the position keeps its default; TranslateWall returns early in that case and
    // does not read it.
    if (WallsObject) _wallsObjectLocalPosition = WallsObject->GetTransform().LocalPosition();
}

// Start and ItemModule::Initialize may come in either order, since whichever is first does the
// recording.
void ItemModuleView::Start() {
    MultiplyComponentPoolFactory::Start();
    RecordStartPositions();
}

} // namespace Game
