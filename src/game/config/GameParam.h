#pragma once
// The names of the tuning table "Config/Parameter". The numeric values are part of the saved
// model (the skin choice is stored as 3 or 4), so members are never reordered.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Game::Config {

enum class GameParam : std::int32_t {
    DelayAfterShootTime = 0,
    DistanceCamera = 1,
    CameraYOffset = 2,
    PlayerMenSet = 3,
    PlayerWomenSet = 4,
    CarsSpeed = 5,
    UnitClimbSpeed = 6,
    HelicopterSpeed = 7,
    ShootEffectTime = 8,
    ExplosionEffectTime = 9,
    HelicopterDestroyDelay = 10,
    MinHelicopterHeight = 11,
    RocketSpeed = 12,
    DelayAfterBazookaShootTime = 13,
    UnitHeight = 14,
    MaxLevelProgressCount = 15,
    MaxEscaped = 16,
    DegreeOnWaveModule = 17,
    BulletSpeed = 18,
    CountFireShoot = 19,
    BulletScatter = 20,
    DollarEffectTime = 21,
    PlayerSpeed = 22,
    FadeOutKilledUnitDelay = 23,
    BazookaHitRadius = 24,
    BazookaExplosionForce = 25,
    UnitSizeColliderOnFloor = 26,
    UnitSizeColliderOnFly = 27,
    HelicopterAmplitude = 28,
    ScaleHelicopter = 29,
    UnitMinRunDistance = 30,
    AreaCenterPart = 31,
    TimeToCenterPart = 32,
    TimeToAddIcon = 33,
    RocketMove = 34,
    HelicopterExplosion = 35,
    ParachutistJump = 36,
    HorizontalForce = 37,
    VerticalForce = 38,
    HorizontalForceItem = 39,
    AmplitudeParachute = 40,
    LevelDegree = 41,
    CountKillTimer = 42,
    MiniGameShootTime = 43,
    MiniGameMarkerTime = 44,
    MiniGameRotation = 45,
    MiniGameBulletSpeed = 46,
    ChanceToSpawnTank = 47,
};

inline constexpr int kGameParamCount = 48;

// The member's name as written in the table ("MaxEscaped").
std::string_view GameParamName(GameParam param);
// The member whose name is exactly `name` (case-sensitive, no trimming).
std::optional<GameParam> GameParamFromName(std::string_view name);
// True for the members 0 to 47.
bool IsGameParam(std::int64_t value);

} // namespace Game::Config
