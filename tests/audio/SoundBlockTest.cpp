/*
 * Plays the game with a bot and listens for sounds that arise from real play instead of
 * hand-raised events. Each test starts a bot, runs the game until a condition holds or the time
 * limit passes, and asks inside that condition which sounds the null output is playing.
 */
#include "audio/SoundModule.h"
#include "audio/SoundProbe.h"
#include "game/ArenaFixture.h"
#include "platform/audio/AudioSystem.h"

#include <gtest/gtest.h>

namespace {

using Game::Audio::Sound;

class SoundBlockTest : public ArenaTest::ArenaFixture {
protected:
    bool Playing(Sound sound) {
        return SoundTest::Playing(runtime->GetAudio(), *Root().Get<Game::Audio::SoundModule>(), sound);
    }
};

TEST_F(SoundBlockTest, TheBotsBlockEndsWithTheHelicopterDownAndTheWinStinger) {
    Game::Bot::BotSettings settings;
    settings.skill = 1.0f;
    settings.seed = 1;
    StartBot(settings, 3);
    bool heardParachute = false, heardExplosion = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            // A parachute or explosion can fall silent long before the win, so each flag stays
            // true once its sound has been heard.
            heardParachute = heardParachute || Playing(Sound::Parachute);
            heardExplosion = heardExplosion || Playing(Sound::Explosion);
            return Arena() && Arena()->IsWon();
        },
        3 * kStageSeconds))
        << "the bot wins its block";
    Frames(1); // the module reads the won state after the frame's logic
    EXPECT_TRUE(Playing(Sound::Win)) << "the stinger starts as the arena is won";
    EXPECT_TRUE(heardExplosion) << "the rocket and the helicopter go off";
    EXPECT_TRUE(heardParachute) << "the escapees' parachutes open";
}

TEST_F(SoundBlockTest, TheMiniGamesDuelWarnsBeforeTheEnemyFires) {
    Game::Bot::BotSettings watcher;
    watcher.skill = 0.0f; // slow to answer: the duel's enemy gets to aim
    StartBot(watcher, 2);
    bool warned = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            // No latch is needed here: the run stops at the first warning, so the game part
            // checked below is still the one it sounded in.
            warned = Playing(Sound::Warning);
            return warned;
        },
        2 * kStageSeconds))
        << "a warning is heard";
    EXPECT_EQ(Hub().GamePartType, Game::States::GamePartType::MiniGame) << "in the duel, not the arena";
}

} // namespace
