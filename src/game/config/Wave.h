#pragma once
// One wave of a level: who comes, after what wait, how fast. A row of the level table holds three.
namespace Game::Modules {

struct Wave {
    int CountArmorInWave = 0;
    int CountOnWave = 0;
    int CountCoverBillBoards = 0;
    int CountCoverCardBoxes = 0; // enemies that first hide behind a dumpster
    int CountCoverBarrels = 0;
    float SpawnDelay = 0.0f; // seconds before the wave is released
    float Speed = 0.0f;      // world units per second
    int NumberWave = 0;      // 1, 2 or 3

    bool operator==(const Wave&) const = default;
};

} // namespace Game::Modules
