#pragma once
// Steps the mini-game's player states share: the level circle the pedestals stand on, the road's
// ends, and the camera follow that eases the orbit camera's angles toward the character's.
#include "platform/math/Vector3.h"

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine
namespace Game {
class FogController;
class LevelView;
class UnitController;
} // namespace Game
namespace Game::Config {
class GameConfig;
}
namespace Game::UI {
class GameView;
}

namespace Game::MiniGame::Level {

inline constexpr float kOffsetPlayerOfFog = 5.0f;

// The pedestal spot of stage `levelIndex` at `height`: (index mod block) x LevelDegree degrees from
// +x toward +z on the circle of radius fog radius + 5 around the fog centre.
Engine::Vector3 LevelCirclePosition(const FogController& fog, const Config::GameConfig& config,
                                    int levelIndex, float height);

// The level view of the game view's level object.
LevelView& LevelOf(const UI::GameView& view);
// The road marker `index` (the road has at least six).
Engine::Vector3 RoadPoint(const UI::GameView& view, int index);

// `euler` moved toward `target` by `t` of the way, each angle the shorter way round (a yaw
// crossing 0/360 turns a few degrees, not nearly a whole turn).
Engine::Vector3 FollowAngles(Engine::Vector3 euler, Engine::Vector3 target, float t);
// One camera follow step: the angles follow the character's at kSpeedToRotate a second, then the
// orbit camera takes them, `forward` back and 0 up.
void FollowCamera(Engine::Vector3& euler, const UnitController& unit, const UI::GameView& view,
                  const Config::GameConfig& config, float forward);

} // namespace Game::MiniGame::Level
