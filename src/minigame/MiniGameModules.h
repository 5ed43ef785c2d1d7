#pragma once
// The arena's level modules as the mini-game runs them. Effects and armour work as in the arena
// and are types of their own only so the run's module list names them; the props come from the
// mini-game's own markers beside the road, with the small bottles the close camera wants, and
// none of the arena's cover, walls or bank.
#include "combat/armour/ArmorModule.h"
#include "combat/effects/EffectModule.h"
#include "combat/props/ItemModule.h"

namespace Game::MiniGame {

class MiniGameEffectModule final : public Modules::EffectModule {
public:
    explicit MiniGameEffectModule(EffectView* view) : EffectModule(view) {}
};

class MiniGameArmorModule final : public Modules::ArmorModule {
public:
    explicit MiniGameArmorModule(ArmorModuleView* view) : ArmorModule(view) {}
};

class MiniGameItemModule final : public Modules::ItemModule {
public:
    static constexpr float kBottleSize = 0.14f;

    explicit MiniGameItemModule(ItemModuleView* view) : ItemModule(view) {}

    void Initialize() override;
    void Dispose() override;

protected:
    void GenerateItem(Utilities::SystemRandom& random, const std::vector<Engine::Transform*>& spawnPoints,
                      const std::vector<ItemView*>& itemsToSpawn) override;
};

} // namespace Game::MiniGame
