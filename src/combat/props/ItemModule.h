#pragma once
// The arena module that dresses the street with props and makes them react. At the start of a
// level it lays out props at the general markers and cover props (billboards, dumpsters, barrels)
// at the markers near the pedestal, all drawn from a generator seeded with the level index, so a
// level looks the same every time it is played. The cover props are the hub's NearItems, where the
// wave module puts enemies behind them; a cover prop leaves that list once shot or caught in a blast.
//
// A bullet on a prop (ITEM_HIT) pushes it and breaks it by kind; a shot barrel explodes through
// GameManager::SetExplosion, whose ITEM_ROCKET_HIT comes back here and pushes every prop in range.
// The props come from the view's pool and go back to it when the module is disposed.
#include "core/modules/Module.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

#include <vector>

namespace Engine {
class Transform;
}
namespace Game {
class GameManager;
class ItemModuleView;
class ItemView;
} // namespace Game
namespace Game::Config {
class GameConfig;
}
namespace Game::UI {
class GameView;
}
namespace Game::Utilities {
class SystemRandom;
}

namespace Game::Modules {

class ItemModule : public Level::Module<ItemModuleView> {
public:
    static constexpr float kMaxDistanceSpawnPoint = 6.0f;
    static constexpr float kBottleSize = 0.28f;

    explicit ItemModule(ItemModuleView* view);
    ~ItemModule() override;

    void Initialize() override;
    void Dispose() override;

    // Props at the general markers, the cover props near the pedestal (the hub's NearItems while
    // the module runs), and both, general ones first.
    const std::vector<ItemView*>& Items() const { return _items; }
    const std::vector<ItemView*>& NearPlayerItems() const;
    const std::vector<ItemView*>& AllItems() const { return _allItems; }

protected:
    void Injections(Injection::Fields& fields) override;

    // Places one prop drawn from `itemsToSpawn` at every marker, in an order shuffled by `random`.
    virtual void GenerateItem(Utilities::SystemRandom& random,
                              const std::vector<Engine::Transform*>& spawnPoints,
                              const std::vector<ItemView*>& itemsToSpawn);

    void SetWallsVisible(bool value);
    void TranslateWall();
    void TranslateSpawnPoints(const std::vector<Engine::Transform*>& spawnPoints,
                              const std::vector<Engine::Vector3>& localPositions);
    void OnSetBillBoardRotation();
    void OnItemHit(Engine::RaycastHit raycastHit, Engine::Vector3 force);
    void OnItemRocketHit(Engine::Vector3 explosionPosition, Engine::Vector3 force, float radius);

    GameManager* _gameManager = nullptr;
    UI::GameView* _gameView = nullptr;
    Config::GameConfig* _config = nullptr;

    std::vector<ItemView*> _items;
    std::vector<ItemView*> _allItems;
    int _countBarrels = 0;
    int _countBillBoards = 0;
    int _countBoxes = 0;

private:
    void GenerateNearItem(Utilities::SystemRandom& random);
    std::vector<Engine::Transform*>
    FindPointsNearPlayer(const std::vector<Engine::Transform*>& spawnPoints) const;
    ItemView* TakeNearItem(Utilities::SystemRandom& random);
    // Shot or blasted cover stops being cover; asking twice changes nothing.
    void RemoveNearItem(ItemView* item);
    void Subscribe(bool subscribe);

    std::vector<ItemView*> _nearPlayerItems;
    bool _subscribed = false;
};

} // namespace Game::Modules
