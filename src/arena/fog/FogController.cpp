/*
 * Keeps the fog circle's centre and radius for the game code and mirrors them into global shader
 * values. The level index picks one of a fixed set of spots at construction, and later calls can
 * replace it. Both ways end in Apply, which updates the fields and the shader together; only the
 * radius animation writes to the shader alone.
 */
#include "arena/fog/FogController.h"

#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "platform/base/Assert.h"
#include "platform/math/Vector4.h"
#include "platform/render/ShaderGlobals.h"

#include <algorithm>

namespace Game {

FogController::FogController(GameManager* gameManager, Config::GameConfig* config)
    : _gameManager(gameManager), _config(config) {
    Engine::Ensure(gameManager && config, "FogController::FogController(): no game manager or configuration");
    auto& globals = Engine::ShaderGlobals::Current();
    globals.SetVector(kFogPosition, Engine::Vector4(0.0f, 0.0f, 0.0f, 0.0f));
    globals.SetFloat(kFogRadius, kMaxRadius);
    globals.SetFloat(kFogDistance, kDistanceDivider);
    // Overwrites the position and radius set above with those of the level's spot; the distance
    // value stays as set.
    InitFogPosition();
}

void FogController::InitFogPosition() {
    int count = _config->GetIntValue(Config::GameParam::MaxLevelProgressCount);
    // Levels share a spot in blocks: with a count of 10, levels 20 to 29 are block 2 and ask for
    // spot 3, wrapped to the number of spots. A count of zero puts all levels in block 0.
    int block = count != 0 ? _gameManager->Model.LevelIndex / count : 0;
    // A negative index gives a negative remainder; keep the spot in range all the same.
    int spot = ((block + 1) % kCountPosition + kCountPosition) % kCountPosition;
    Apply(kPositions[spot], kFogHeight);
}

Engine::Vector3 FogController::GetPosition(float y) const {
    return {_fogPosition.x, y, _fogPosition.z};
}

// The argument is an offset above the configured unit height, so 0 gives the height at which units
// move.
Engine::Vector3 FogController::GetPositionWithUnitHeight(float y) const {
    return GetPosition(_config->GetValue(Config::GameParam::UnitHeight) + y);
}

void FogController::SetFogPosition(Engine::Vector3 position) {
    SetFogPosition(position, kFogHeight);
}

// The vector is not a world position: its y is the centre's z coordinate and its z is the radius,
// as Apply reads them.
void FogController::SetFogPosition(Engine::Vector3 position, Engine::Vector2 fogHeight) {
    Apply(position, fogHeight);
}

// Changes only what is drawn; _radius keeps its value. From 10 to 30 a factor of 0.25 gives 15,
// and a factor of 1.5 is clamped and gives 30.
void FogController::ChangeFogRadius(float factor, float fromRadius, float toRadius) {
    float radius = fromRadius + (toRadius - fromRadius) * std::clamp(factor, 0.0f, 1.0f);
    Engine::ShaderGlobals::Current().SetFloat(kFogRadius, radius);
}

// A spot of 3, 5, 20 becomes a centre at x 3, z 5 with radius 20.
void FogController::Apply(Engine::Vector3 spot, Engine::Vector2 fogHeight) {
    _fogPosition = {spot.x, 0.0f, spot.y};
    _radius = spot.z;
    auto& globals = Engine::ShaderGlobals::Current();
    globals.SetFloat(kFogFactor, _radius);
    globals.SetFloat(kFogRadius, _radius);
    // The two fog heights travel in the y and w components, since the centre needs only x and z.
    globals.SetVector(kFogPosition,
                      Engine::Vector4(_fogPosition.x, fogHeight.x, _fogPosition.z, fogHeight.y));
}

} // namespace Game
