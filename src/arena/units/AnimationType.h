/*
 * Pairs a numeric animation id with the text a controller state is known by. The enum value
 * doubles as the index into the name table, and AnimationName is the lookup from one to the other.
 * The count fixes the table's size, so the enum, the count and the table have to change together.
 * Everything is constexpr, so a lookup with a constant argument can be resolved while compiling.
 */
#pragma once
// The states of a character's animation controller: each member names the state spelled exactly.
#include <array>
#include <string_view>

namespace Game {

// The values run from 0 without gaps, because each one is used directly as an array index. A new
// member goes at the end with the next value, or every later name has to move with it.
enum class AnimationType : int {
    Idle = 0,
    Walk = 1,
    Shoot = 2,
    FastShoot = 3,
    DownToAim = 4,
    Aiming = 5,
    AimToDown = 6,
    Die = 7,
    // The digit in a name is not its value: Talking3 is 11 and Sit1 is 14, so arithmetic inside a
    // group has to start from the group's first member.
    Talking0 = 8,
    Talking1 = 9,
    Talking2 = 10,
    Talking3 = 11,
    Talking4 = 12,
    Sit0 = 13,
    Sit1 = 14,
    Dance = 15,
    Patting = 16,
    EnteringCode = 17,
    BackFlip = 18,
    FastRun = 19,
    BazookaShoot = 20,
    TPose = 21,
    BazookaAiming = 22,
    RopeClimbing = 23,
    Jump = 24,
    JumpFromHelicopter = 25,
    Roll = 26,
    RollToUp = 27,
    HangingIdle = 28,
    Reloading = 29,
    JumpingUp = 30,
    RunWithGun = 31,
    Aim = 32,
};

// One more than the highest value, Aim = 32. If it is too small for the table, the extra
// initialisers do not compile; if it is too large, the missing entries silently become empty
// names.
inline constexpr int kAnimationTypeCount = 33;

// Order matters here, not just content: entry n must be the name of the member with value n. Two
// swapped entries still compile and would make each id ask for the other's state.
inline constexpr std::array<std::string_view, kAnimationTypeCount> kAnimationTypeNames{"Idle",
                                                                                       "Walk",
                                                                                       "Shoot",
                                                                                       "FastShoot",
                                                                                       "DownToAim",
                                                                                       "Aiming",
                                                                                       "AimToDown",
                                                                                       "Die",
                                                                                       "Talking0",
                                                                                       "Talking1",
                                                                                       "Talking2",
                                                                                       "Talking3",
                                                                                       "Talking4",
                                                                                       "Sit0",
                                                                                       "Sit1",
                                                                                       "Dance",
                                                                                       "Patting",
                                                                                       "EnteringCode",
                                                                                       "BackFlip",
                                                                                       "FastRun",
                                                                                       "BazookaShoot",
                                                                                       "TPose",
                                                                                       "BazookaAiming",
                                                                                       "RopeClimbing",
                                                                                       "Jump",
                                                                                       "JumpFromHelicopter",
                                                                                       "Roll",
                                                                                       "RollToUp",
                                                                                       "HangingIdle",
                                                                                       "Reloading",
                                                                                       "JumpingUp",
                                                                                       "RunWithGun",
                                                                                       "Aim"};

// The controller state's name.
constexpr std::string_view AnimationName(AnimationType type) {
    // Reloading is 29, so it reads entry 29, "Reloading". The index is not checked at run time, so
    // a value cast from an integer must lie in 0 to 32.
    return kAnimationTypeNames[static_cast<std::size_t>(type)];
}

} // namespace Game
