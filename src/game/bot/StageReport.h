#pragma once
// One stage of an autoplay run as the run reports it: which stage, how many waves came, how many
// enemies the bot killed and how many got away into the fog, how many shots the game counted,
// how the stage ended and how long it took in game time, and how the mini-game after it went (the
// enemies shot beside the road and whether the character reached the next pedestal). One line a
// stage, the same for the same seed:
//
//     stage=1 waves=1 kills=2 escapes=0 shots=3 result=cleared time=9.43 minigame=finished duels=2
//
// A run closes with one summary line of all its stages: how many were played, how many the bot
// got through ("cleared" or "won", and not dying in the mini-game after), how many it lost (in the
// arena or in the mini-game), and their game time together:
//
//     summary stages=3 won=3 lost=0 time=19.78
#include <string>
#include <vector>

namespace Game::Bot {

struct StageReport {
    int stage = 0; // 1-based, as the player reads it
    int waves = 0;
    int kills = 0;
    int escapes = 0;
    int shots = 0;
    // "cleared" (on to the next stage), "won" (the block's end screen), "lost", or "left" (the
    // stage was left some other way: pause, restart).
    std::string result;
    float seconds = 0.0f;
    // "finished" (on the next pedestal), "died", "left" (left some other way), or "none" (no
    // mini-game: the block's last stage, or a stage that did not end cleared).
    std::string miniGame = "none";
    int duels = 0; // enemies shot in the mini-game

    std::string Line() const;
};

std::string SummaryLine(const std::vector<StageReport>& reports);

} // namespace Game::Bot
