#pragma once
// The props module's view, on the level's object: the pool every prop comes from (one free queue
// per kind), the markers where props stand (general ones and the cover spots near the pedestals)
// with the prop templates to draw from, the arena's walls and the bank building. The markers are
// laid out around a fog centre at the origin: their local positions are recorded at start, and the
// module moves them to the current fog centre each level. The mini-game lists are its own.
#include "core/pool/MultiplyComponentPoolFactory.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace Game {

class ItemView;

class ItemModuleView final : public UI::Pool::MultiplyComponentPoolFactory {
public:
    ItemModuleView() = default;
    ItemModuleView(const ItemModuleView& other) = default;
    // The pool's scene fields, and "SpawnPoints", "ItemsToSpawn", "SpawnPointsNearPlayer",
    // "WallsObject", "MiniGameItemsToSpawn", "MiniGameSpawnPoints", "BankBuilding".
    static void Describe(Engine::ComponentType<ItemModuleView>& t);

    std::vector<Engine::Transform*> SpawnPoints;
    std::vector<ItemView*> ItemsToSpawn; // templates
    std::vector<Engine::Transform*> SpawnPointsNearPlayer;
    Engine::GameObject* WallsObject = nullptr;
    std::vector<ItemView*> MiniGameItemsToSpawn; // templates
    std::vector<Engine::Transform*> MiniGameSpawnPoints;
    Engine::GameObject* BankBuilding = nullptr;

    // Each marker's local position as the scene placed it, in list order.
    const std::vector<Engine::Vector3>& SpawnPointLocalPositions() const { return _spawnPointLocalPositions; }
    const std::vector<Engine::Vector3>& SpawnPointLocalPositionsNearPlayer() const {
        return _spawnPointLocalPositionsNearPlayer;
    }
    const std::vector<Engine::Vector3>& MiniGameSpawnPointLocalPositions() const {
        return _miniGameSpawnPointLocalPositions;
    }
    Engine::Vector3 WallsObjectLocalPosition() const { return _wallsObjectLocalPosition; }

    // Records the positions above, once; Start does it, and so does the module if it comes first.
    void RecordStartPositions();

    void Start() override;

private:
    std::vector<Engine::Vector3> _spawnPointLocalPositions;
    std::vector<Engine::Vector3> _spawnPointLocalPositionsNearPlayer;
    std::vector<Engine::Vector3> _miniGameSpawnPointLocalPositions;
    Engine::Vector3 _wallsObjectLocalPosition;
    bool _recorded = false;
};

} // namespace Game
