/*
 * Translates between tuning parameters and their table names through one constant array in which a
 * name's position is the parameter's numeric value. One lookup indexes the array, the reverse
 * lookup scans it from the front, and a separate range test serves integers not yet cast to the
 * enum.
 */
#include "game/config/GameParam.h"

#include <array>

namespace Game::Config {
namespace {

// The order must match the enum values, because both lookups cast between index and member: entry
// 3 has to be "PlayerMenSet" since that member is 3. Surplus names fail to compile, but a shortage
// compiles and leaves empty views at the end.
constexpr std::array<std::string_view, kGameParamCount> kNames = {
    "DelayAfterShootTime",
    "DistanceCamera",
    "CameraYOffset",
    "PlayerMenSet",
    "PlayerWomenSet",
    "CarsSpeed",
    "UnitClimbSpeed",
    "HelicopterSpeed",
    "ShootEffectTime",
    "ExplosionEffectTime",
    "HelicopterDestroyDelay",
    "MinHelicopterHeight",
    "RocketSpeed",
    "DelayAfterBazookaShootTime",
    "UnitHeight",
    "MaxLevelProgressCount",
    "MaxEscaped",
    "DegreeOnWaveModule",
    "BulletSpeed",
    "CountFireShoot",
    "BulletScatter",
    "DollarEffectTime",
    "PlayerSpeed",
    "FadeOutKilledUnitDelay",
    "BazookaHitRadius",
    "BazookaExplosionForce",
    "UnitSizeColliderOnFloor",
    "UnitSizeColliderOnFly",
    "HelicopterAmplitude",
    "ScaleHelicopter",
    "UnitMinRunDistance",
    "AreaCenterPart",
    "TimeToCenterPart",
    "TimeToAddIcon",
    "RocketMove",
    "HelicopterExplosion",
    "ParachutistJump",
    "HorizontalForce",
    "VerticalForce",
    "HorizontalForceItem",
    "AmplitudeParachute",
    "LevelDegree",
    "CountKillTimer",
    "MiniGameShootTime",
    "MiniGameMarkerTime",
    "MiniGameRotation",
    "MiniGameBulletSpeed",
    "ChanceToSpawnTank",
};

} // namespace

std::string_view GameParamName(GameParam param) {
    // A negative value wraps to a huge index, so the one upper-bound test rejects both ends and
    // gives an empty name.
    auto index = static_cast<std::size_t>(param);
    return index < kNames.size() ? kNames[index] : std::string_view();
}

std::optional<GameParam> GameParamFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<GameParam>(i);
    return std::nullopt;
}

// Taking 64 bits lets a wide number be compared before it is narrowed: 4294967299 is refused
// instead of becoming 3.
bool IsGameParam(std::int64_t value) {
    return value >= 0 && value < kGameParamCount;
}

} // namespace Game::Config
