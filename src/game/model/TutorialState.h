#pragma once
// The tutorial's steps; the model keeps the completed ones, saved as these numbers.
namespace Game {

enum class TutorialState : int {
    FirstEnemyTap = 0,
    FirstArmorEnemyTap = 1,
    FirstParachutistTap = 2,
    FirstMiniGameEnemyTap = 3,
    FirstHideEnemyTap = 4,
    FirstHelicopter = 5,
};

inline constexpr int kTutorialStateCount = 6;

} // namespace Game
