/*
 * Computes positions and camera angles for the player states and keeps no state of its own. Road
 * lookups go through LevelOf, which insists on a level view before anything is read from it. The
 * camera follow is incremental: the caller owns the angles, passes them in again on each step, and
 * FollowCamera updates them in place before handing them to the orbit camera.
 */
#include "minigame/level/MiniGameSteps.h"

#include "arena/fog/FogController.h"
#include "arena/level/LevelView.h"
#include "arena/units/UnitController.h"
#include "arena/units/UnitView.h"
#include "game/config/GameConfig.h"
#include "platform/base/Assert.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"
#include "ui/CameraOrbit.h"
#include "ui/GameView.h"

#include <cmath>

namespace Game::MiniGame::Level {

namespace {
constexpr float kSpeedToRotate = 10.0f;

float ShorterWay(float from, float to) {
    // fmod keeps the sign and leaves less than a full turn, so one correction is enough. From 350
    // to 10 the difference is -340, which becomes +20.
    float delta = std::fmod(to - from, 360.0f);
    if (delta < -180.0f) delta += 360.0f;
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}
} // namespace

Engine::Vector3 LevelCirclePosition(const FogController& fog, const Config::GameConfig& config,
                                    int levelIndex, float height) {
    const int block = static_cast<int>(config.GetValue(Config::GameParam::MaxLevelProgressCount));
    // A block of zero would make the modulo undefined, so it falls back to place 0. With a block
    // of 10, index 12 gives place 2, the same spot as index 2.
    const int place = block > 0 ? levelIndex % block : 0;
    const float angle =
        static_cast<float>(place) * config.GetValue(Config::GameParam::LevelDegree) * Engine::kDeg2Rad;
    const float radius = fog.FogRadius() + kOffsetPlayerOfFog;
    const Engine::Vector3 centre = fog.GetPositionHeightOne();
    return {centre.x + std::cos(angle) * radius, height, centre.z + std::sin(angle) * radius};
}

LevelView& LevelOf(const UI::GameView& view) {
    LevelView* level =
        view.LevelObject() != nullptr ? view.LevelObject()->GetComponent<LevelView>() : nullptr;
    Engine::Ensure(level != nullptr, "MiniGame: the game view has no level view");
    return *level;
}

Engine::Vector3 RoadPoint(const UI::GameView& view, int index) {
    const auto& points = LevelOf(view).RoadPoints();
    Engine::Ensure(index < static_cast<int>(points.size()) && points[index] != nullptr,
                   "MiniGame: the level view's road has fewer than six points");
    return points[index]->Position();
}

Engine::Vector3 FollowAngles(Engine::Vector3 euler, Engine::Vector3 target, float t) {
    return {euler.x + ShorterWay(euler.x, target.x) * t, euler.y + ShorterWay(euler.y, target.y) * t,
            euler.z + ShorterWay(euler.z, target.z) * t};
}

void FollowCamera(Engine::Vector3& euler, const UnitController& unit, const UI::GameView& view,
                  const Config::GameConfig& config, float forward) {
    const Engine::Transform& transform = unit.View()->GetTransform();
    // The step is a share of the remaining angle, so the turn slows as it closes in: at 0.02
    // seconds a frame, 0.02 x 10 = 0.2 of what is left.
    euler =
        FollowAngles(euler, transform.EulerAngles(), Engine::Clock::Current().DeltaTime() * kSpeedToRotate);
    view.CameraOrbit()->ApplyRotateAndPosition(transform, euler, config, unit.Speed, forward, 0.0f);
}

} // namespace Game::MiniGame::Level
