#pragma once
// The play area's circle: a centre on the ground and a radius, outside of which everything is fog.
// The shaders draw the fog from four global values; the same circle is what the arena's rings are
// measured from (spawn ring radius + 2, cover and escape ring + 3.5, helicopter ring + 3, pedestals
// + 5). Each progress block plays at one of four spots of the level, in turn: the first block at
// spot 1, then 2, 3, 0 and round again. The play states create one per level start and keep it as
// GameManager::Fog.
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <array>
#include <string_view>

namespace Game::Config {
class GameConfig;
}

namespace Game {

class GameManager;

class FogController {
public:
    // Spots as (centre x, centre z, radius).
    static constexpr Engine::Vector3 kPosition0{8.3f, 14.6f, 3.0f};
    static constexpr Engine::Vector3 kPosition1{0.0f, 0.0f, 3.0f};
    static constexpr Engine::Vector3 kPosition2{-7.55f, 14.55f, 3.0f};
    static constexpr Engine::Vector3 kPosition3{-10.5f, 0.0f, 3.0f};
    static constexpr int kCountPosition = 4;
    static constexpr std::array<Engine::Vector3, kCountPosition> kPositions{kPosition0, kPosition1,
                                                                            kPosition2, kPosition3};
    static constexpr float kDefaultFogRadius = 3.0f;
    static constexpr float kDistanceDivider = 2.0f;
    static constexpr float kMaxRadius = 50.0f;
    static constexpr float kMinFogHeight = -8.0f;
    static constexpr float kMaxFogHeight = -0.3f;
    // The fog's vertical band (lowest, highest).
    static constexpr Engine::Vector2 kFogHeight{kMinFogHeight, kMaxFogHeight};

    static constexpr std::string_view kFogPosition = "_FogPosition";
    static constexpr std::string_view kFogRadius = "_FogRadius";
    static constexpr std::string_view kFogFactor = "_FogFactor";
    static constexpr std::string_view kFogDistance = "_FogDistance";

    // Clears the drawn fog, then takes the spot of the model's progress block.
    FogController(GameManager* gameManager, Config::GameConfig* config);

    // The spot of the model's progress block.
    void InitFogPosition();

    float FogRadius() const { return _radius; }
    Engine::Vector3 GetPosition(float y) const;
    Engine::Vector3 GetPositionHeightZero() const { return GetPosition(0.0f); }
    Engine::Vector3 GetPositionHeightOne() const { return GetPosition(1.0f); }
    // The centre at the height units walk at (UnitHeight) plus `y`.
    Engine::Vector3 GetPositionWithUnitHeight(float y) const;

    // `position` is read as (centre x, centre z, radius).
    void SetFogPosition(Engine::Vector3 position);
    void SetFogPosition(Engine::Vector3 position, Engine::Vector2 fogHeight);
    // Only the drawn radius moves, from `fromRadius` to `toRadius` as `factor` goes 0 to 1;
    // FogRadius() stays.
    void ChangeFogRadius(float factor, float fromRadius, float toRadius);

private:
    void Apply(Engine::Vector3 spot, Engine::Vector2 fogHeight);

    GameManager* _gameManager;
    Config::GameConfig* _config;
    Engine::Vector3 _fogPosition; // y always 0
    float _radius = kDefaultFogRadius;
};

} // namespace Game
