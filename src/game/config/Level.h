#pragma once
// One row of the level table: three waves, the parachutists' landing speed, the mini-game's
// enemy count (drawn once per load) and the most cover enemies any wave asks for of each kind.
#include "game/config/Wave.h"

namespace Game::Config {

struct Level {
    Modules::Wave Wave1;
    Modules::Wave Wave2;
    Modules::Wave Wave3;
    float LandingSpeed = 0.0f;
    int MiniGameCountEnemy = 0;
    int MaxCountBillBoard = 0;
    int MaxCountBarrels = 0;
    int MaxCountBoxes = 0;

    bool operator==(const Level&) const = default;
};

} // namespace Game::Config
