#pragma once
// The level's scene references, on the level's root object: the character pools the unit factory
// draws from, the helicopter, the pedestal, the mini-game road's markers, the fog block the
// mini-game shows around its jumps and the ground plane. The level modules' own views sit on the
// same object.
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

#include <vector>

namespace Game::UI::Pool {
class ComponentPoolFactory;
}

namespace Game {

class HelicopterView;
class PedestalView;

class LevelView : public Engine::Component {
public:
    // Where the ground plane sits under the level, apart from its height.
    static constexpr Engine::Vector3 kGroundPosition{17.8f, 0.0f, 8.96f};

    LevelView() = default;
    LevelView(const LevelView& other) = default;
    static void Describe(Engine::ComponentType<LevelView>& t);

    UI::Pool::ComponentPoolFactory* PlayerPoolFactory() const { return _playerPoolFactory; }
    UI::Pool::ComponentPoolFactory* EnemyPoolFactory() const { return _enemyPoolFactory; }
    HelicopterView* Helicopter() const { return _helicopter; }
    Game::PedestalView* PedestalView() const { return _pedestalView; }
    // Markers of the mini-game road, in running order (at least six).
    const std::vector<Engine::Transform*>& RoadPoints() const { return _roadPoints; }
    Engine::GameObject* FogBlock() const { return _fogBlock; }
    Engine::Transform* Ground() const { return _ground; }

    // The ground's local position becomes (17.8, y, 8.96).
    void SetGroundHeight(float y);

    // The road markers are for laying the road out; play never shows them.
    void Start() override;

private:
    UI::Pool::ComponentPoolFactory* _playerPoolFactory = nullptr;
    UI::Pool::ComponentPoolFactory* _enemyPoolFactory = nullptr;
    HelicopterView* _helicopter = nullptr;
    Game::PedestalView* _pedestalView = nullptr;
    std::vector<Engine::Transform*> _roadPoints;
    Engine::GameObject* _fogBlock = nullptr;
    Engine::Transform* _ground = nullptr;
};

} // namespace Game
