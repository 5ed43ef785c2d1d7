/*
 * Fills the road with props and listens for hits on them until disposal. The generator is seeded
 * with the stage index, so a replay of a stage draws from the same sequence; the base class places
 * the props and the override then resizes the bottles among them.
 */
#include "minigame/MiniGameModules.h"

#include "combat/props/ItemModuleView.h"
#include "combat/props/ItemView.h"
#include "core/utilities/SystemRandom.h"
#include "game/manager/GameManager.h"

namespace Game::MiniGame {

void MiniGameItemModule::Initialize() {
    Utilities::SystemRandom random(_gameManager->Model.LevelIndex);
    GenerateItem(random, _view->MiniGameSpawnPoints, _view->MiniGameItemsToSpawn);
    _allItems = _items;
    _gameManager->ITEM_HIT.Add(
        Core::Action<Engine::RaycastHit, Engine::Vector3>::Of<&MiniGameItemModule::OnItemHit>(this));
    _gameManager->ITEM_ROCKET_HIT.Add(
        Core::Action<Engine::Vector3, Engine::Vector3, float>::Of<&MiniGameItemModule::OnItemRocketHit>(
            this));
    OnSetBillBoardRotation();
}

void MiniGameItemModule::Dispose() {
    _gameManager->ITEM_HIT.Remove(
        Core::Action<Engine::RaycastHit, Engine::Vector3>::Of<&MiniGameItemModule::OnItemHit>(this));
    _gameManager->ITEM_ROCKET_HIT.Remove(
        Core::Action<Engine::Vector3, Engine::Vector3, float>::Of<&MiniGameItemModule::OnItemRocketHit>(
            this));
    _view->ReleaseAllInstances();
    _items.clear();
    _allItems.clear();
}

void MiniGameItemModule::GenerateItem(Utilities::SystemRandom& random,
                                      const std::vector<Engine::Transform*>& spawnPoints,
                                      const std::vector<ItemView*>& itemsToSpawn) {
    // The base appends to the list, so only entries past the old size are new: with 3 items before
    // and 5 after, the loop visits indexes 3 and 4.
    const std::size_t first = _items.size();
    ItemModule::GenerateItem(random, spawnPoints, itemsToSpawn);
    for (std::size_t i = first; i < _items.size(); ++i) {
        ItemView* item = _items[i];
        if (item->ItemType() != ItemType::ColaBottle && item->ItemType() != ItemType::Bottle) continue;
        // The size goes in first, so SetStartParameters runs with it already set.
        item->Size = kBottleSize;
        item->SetStartParameters();
    }
}

} // namespace Game::MiniGame
