#pragma once
// One place beside the mini-game road where an enemy may stand. Factor is the fraction of the run
// (0 at the road's start, 1 at its end) at which the enemy standing here starts to aim; the
// spawner gives every enemy the factor of its place.
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace Game::MiniGame {

class MiniGameSpawnPoints final : public Engine::Component {
public:
    MiniGameSpawnPoints();
    MiniGameSpawnPoints(const MiniGameSpawnPoints& other) = default;
    // Scene field "Factor".
    static void Describe(Engine::ComponentType<MiniGameSpawnPoints>& t);

    float Factor = 0.0f;
    Engine::Vector3 Position() const;
};

} // namespace Game::MiniGame
