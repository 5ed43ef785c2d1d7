/*
 * Tests which sounds the game plays, and when, by booting the main scene on the null audio output.
 * A test usually boots, enters the arena, raises a game event on the manager or taps a button, and
 * then looks at the output's channels. Some effects show at once, while others need frames to pass
 * before the sound module acts on them. Channels keep playing between steps, so many tests stop
 * all sounds first to be sure that what they hear comes from the step under test.
 */
#include "audio/SoundModule.h"

#include "arena/helicopter/HelicopterController.h"
#include "arena/units/PlayerController.h"
#include "arena/units/UnitView.h"
#include "audio/MuteToggleView.h"
#include "audio/SoundProbe.h"
#include "combat/props/ItemView.h"
#include "core/injection/Context.h"
#include "game/GameStartBehaviour.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"
#include "support/GameFixture.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <string>

namespace {

using Game::Audio::Sound;
using Game::Audio::SoundModule;

class SoundModuleTest : public TestSupport::GameFixture {
protected:
    // Must run before the helpers below that go through start, which is null until then. A test
    // that needs a saved setting writes it to the store before this call.
    void Boot() {
        BootMainScene();
        start = GetScene().Find("Game")->GetComponent<Game::GameStartBehaviour>();
    }
    void EnterArena() {
        Tap(ScreenCenter(*GetScene().Find("Hud/Menu/Play")));
        Frames(2);
        ASSERT_NE(Hub().Player, nullptr) << "Play enters the arena";
    }
    Game::GameManager& Hub() { return *start->Context()->Get<Game::GameManager>(); }
    SoundModule& Module() { return *start->Context()->Get<SoundModule>(); }
    Engine::AudioSystem& Audio() { return runtime->GetAudio(); }
    // The cast is unchecked and holds only while the fixture runs on the null output.
    Engine::NullAudioDevice& Device() { return static_cast<Engine::NullAudioDevice&>(Audio().Device()); }

    // Looks for the clip's buffers on the channels, so it needs no handle and accepts the sound at
    // any time scale.
    bool Playing(Sound sound) { return SoundTest::Playing(Audio(), Module(), sound); }
    std::string Label(const char* toggle) {
        return GetScene().Find(toggle)->GetComponent<Game::Audio::MuteToggleView>()->LabelText();
    }

    Game::GameStartBehaviour* start = nullptr;
};

TEST_F(SoundModuleTest, EveryClipIsLoadedAtStartUp) {
    Boot();
    // Sound::Count stands for the number of sounds, so adding an enumerator without a clip to go
    // with it fails here.
    EXPECT_EQ(Audio().ClipCount(), static_cast<int>(Sound::Count));
    for (std::string_view name : SoundModule::kClipNames) EXPECT_TRUE(Audio().Find(name).has_value()) << name;
}

TEST_F(SoundModuleTest, EachMomentOfPlayHasItsSound) {
    Boot();
    EnterArena();
    Game::GameManager& hub = Hub();
    Game::UnitController* player = hub.Player;
    struct Case {
        const char* what;
        std::function<void()> raise;
        Sound sound;
    };
    // The two rocket rows raise the same event, because one launch starts both the bazooka's shot
    // and the flight sound.
    const Case cases[] = {
        {"the sniper's shot", [&] { hub.FireAddNewBullet(Game::WeaponType::Sniper, player); },
         Sound::SniperShot},
        {"an enemy's shot", [&] { hub.FireAddNewBullet(Game::WeaponType::EnemyRifle, player); },
         Sound::EnemyShot},
        {"the bazooka", [&] { hub.FireAddNewRocket({}, Engine::Ray{}, {}); }, Sound::Bazooka},
        {"the rocket's flight", [&] { hub.FireAddNewRocket({}, Engine::Ray{}, {}); }, Sound::RocketFlight},
        {"a body hit", [&] { hub.FireHitUnit(player); }, Sound::BodyHit},
        {"a head-shot", [&] { hub.FireEnemyKill({}, true); }, Sound::Headshot},
        {"an explosion",
         [&] {
             hub.SetExplosion({0.0f, 0.0f, 500.0f}, true);
         },
         Sound::Explosion},
        {"the lost game", [&] { hub.FireLostGame(); }, Sound::Lose},
    };
    for (const Case& c : cases) {
        // Clears the previous case's sounds, so that a row passes only on what its own event
        // starts.
        Audio().StopAll();
        c.raise();
        EXPECT_TRUE(Playing(c.sound)) << c.what;
    }
}

TEST_F(SoundModuleTest, AnExplosionEndsTheRocketsFlight) {
    Boot();
    EnterArena();
    Hub().FireAddNewRocket({}, Engine::Ray{}, {});
    // Confirms that the flight sound is running first; otherwise its absence after the explosion
    // would prove nothing.
    ASSERT_TRUE(Audio().IsPlaying(Module().RocketFlightSound()));
    Hub().SetExplosion({0.0f, 0.0f, 500.0f}, false);
    EXPECT_FALSE(Playing(Sound::RocketFlight));
}

TEST_F(SoundModuleTest, EachPropSoundsLikeWhatItIsMadeOf) {
    Boot();
    EnterArena();
    std::vector<Game::ItemView*> items;
    GetScene().Find("Level")->GetComponentsInChildren(items);
    int heard = 0;
    for (Game::ItemView* item : items) {
        // The hit built below needs a collider, so props without one are passed over. The heard
        // count at the end keeps the test from passing when every prop was skipped.
        if (item->Colliders().empty()) continue;
        // Metal is the expected sound for every item type the switch does not name.
        Sound expected = Sound::Metal;
        switch (item->ItemType()) {
        case Game::ItemType::FireHydrant:
            expected = Sound::Hydrant;
            break;
        case Game::ItemType::Bottle:
        case Game::ItemType::ColaBottle:
            expected = Sound::Glass;
            break;
        case Game::ItemType::CardBoard:
        case Game::ItemType::RoadCone:
            expected = Sound::Cardboard;
            break;
        default:
            break;
        }
        Audio().StopAll();
        Engine::RaycastHit hit;
        hit.collider = item->Colliders().front();
        hit.point = item->GetTransform().Position();
        Hub().FireItemHit(hit, {});
        EXPECT_TRUE(Playing(expected)) << item->GetGameObject().Name();
        ++heard;
    }
    EXPECT_GT(heard, 0) << "the arena has props";
}

TEST_F(SoundModuleTest, ABodyFallsAMomentAfterTheKill) {
    Boot();
    EnterArena();
    Audio().StopAll();
    Hub().FireKill({0.0f, 0.0f, 5.0f}, {}, nullptr);
    EXPECT_FALSE(Playing(Sound::BodyFall));
    // Turns the delay in seconds into frames at 60 per second, with two to spare: a delay of 0.5 s
    // would give 30 + 2 = 32 frames.
    Frames(static_cast<int>(SoundModule::kBodyFallDelay * 60.0f) + 2);
    EXPECT_TRUE(Playing(Sound::BodyFall));
}

TEST_F(SoundModuleTest, KillSeriesRiseAndStartOverAfterTheirWindow) {
    Boot();
    EnterArena();
    struct Step {
        int kills;
        Sound sound;
    };
    Hub().FireEnemyKill({}, false); // one kill: nothing to announce
    EXPECT_FALSE(Playing(Sound::KillDouble));
    // The kills add up across steps, starting from the single kill above: 1 + 1 = 2 is a double, 3
    // a triple, and 3 + 2 = 5 a rampage.
    for (const Step& s :
         {Step{1, Sound::KillDouble}, Step{1, Sound::KillTriple}, Step{2, Sound::KillRampage}}) {
        Hub().FireEnemiesKill({}, s.kills);
        EXPECT_TRUE(Playing(s.sound)) << "after " << s.kills << " more";
    }
    const float window =
        start->Context()->Get<Game::Config::GameConfig>()->GetValue(Game::Config::GameParam::CountKillTimer);
    // Waits out the configured window plus 30 frames, half a second at 60 per second, so the
    // series has surely lapsed.
    Frames(static_cast<int>(window * 60.0f) + 30);
    // The double from the earlier steps could still be on a channel and would look like a new one.
    Audio().StopAll();
    Hub().FireEnemiesKill({}, 1);
    EXPECT_FALSE(Playing(Sound::KillDouble)) << "a new series starts at one";
}

TEST_F(SoundModuleTest, TheDuelWarnsButTheArenasCountdownIsSilent) {
    Boot();
    EnterArena();
    Audio().StopAll();
    Hub().FireAddNewIcon(1.0f, nullptr);
    EXPECT_FALSE(Playing(Sound::Warning));
    // The same event is raised again with only the game part changed, so the part alone decides
    // whether the warning sounds.
    Hub().GamePartType = Game::States::GamePartType::MiniGame;
    Hub().FireAddNewIcon(1.0f, nullptr);
    EXPECT_TRUE(Playing(Sound::Warning));
}

TEST_F(SoundModuleTest, TheRotorFollowsTheHelicopterAndStopsInTheMenu) {
    Boot();
    EnterArena();
    const Engine::SoundHandle rotor = Module().RotorSound();
    ASSERT_TRUE(Audio().IsPlaying(rotor));
    const Engine::Vector3 listener = Engine::RenderWorld::Current().MainCamera()->GetTransform().Position();
    EXPECT_LT(Engine::Vector3::Distance(Audio().ListenerPosition(), listener), 1e-3f)
        << "the main camera listens";
    // As loud as the helicopter is far: 0.8 within 12 m, inverse distance beyond.
    const Engine::Vector3 source = Hub().Helicopter->HelicopterTransform().Position();
    const float distance = Engine::Vector3::Distance(source, listener);
    // The max keeps the volume at 0.8 up to 12 m; at 24 m it is 0.8 * 12 / 24 = 0.4. The distance
    // check below makes sure that the falling part of the curve is the one measured.
    EXPECT_NEAR(Audio().CurrentVolume(rotor), 0.8f * 12.0f / std::max(distance, 12.0f), 0.01f);
    EXPECT_GT(distance, 12.0f) << "the helicopter waits across the ring";

    Hub().FireGameBreak(Game::GameBreakType::Exit);
    Frames(2);
    EXPECT_FALSE(Audio().IsPlaying(rotor));
}

TEST_F(SoundModuleTest, TheHelicopterGoesDownWithABlastAndItsRotorStops) {
    Boot();
    EnterArena();
    // Puts a rocket in flight, so that the helicopter's end has a flight sound to silence as well
    // as the rotor.
    Hub().FireAddNewRocket({}, Engine::Ray{}, {});
    const Engine::SoundHandle rotor = Module().RotorSound();
    ASSERT_TRUE(Audio().IsPlaying(rotor));
    Hub().Helicopter->FireKill();
    Frames(1);
    EXPECT_FALSE(Audio().IsPlaying(rotor));
    EXPECT_FALSE(Playing(Sound::RocketFlight));
    EXPECT_TRUE(Playing(Sound::Explosion));
}

TEST_F(SoundModuleTest, AParachuteOpeningIsHeardOnce) {
    Boot();
    EnterArena();
    // Five seconds at 60 frames per second, enough for enemies to be out.
    Frames(300);
    ASSERT_FALSE(Hub().Enemies.empty()) << "the first wave is out";
    Game::UnitController* enemy = Hub().Enemies.front();
    Hub().GamePartType = Game::States::GamePartType::Parachutist;
    Audio().StopAll();
    enemy->View()->SetParachute(true);
    Frames(1);
    EXPECT_TRUE(Playing(Sound::Parachute));
    // The parachute stays open while the sound is cleared, so a module that reacted to the open
    // state instead of the opening would play it again in the next frame.
    Audio().StopAll();
    Frames(1);
    EXPECT_FALSE(Playing(Sound::Parachute)) << "one parachute, one sound";
}

TEST_F(SoundModuleTest, TheMenusToggleSavesItsOwnKeyAndSilencesEverything) {
    Boot();
    // Taken before the tap, to show that the toggle writes its own key and leaves this one as it
    // was.
    const std::string modelBefore = store->GetString("model").value_or("");
    Tap(ScreenCenter(*GetScene().Find("Hud/Menu/Mute")));
    EXPECT_TRUE(Audio().Muted());
    EXPECT_EQ(store->GetString(SoundModule::kMutedKey).value_or(""), "1");
    EXPECT_EQ(Label("Hud/Menu/Mute"), "SOUND OFF");
    // Only the menu's toggle was tapped, yet the pause screen's label must follow, as both show
    // the same mute state.
    EXPECT_EQ(Label("Hud/Pause/Mute"), "SOUND OFF");
    EXPECT_EQ(store->GetString("model").value_or(""), modelBefore) << "the saved model is left alone";
    // A muted sound still gets a voice; it plays there at volume zero.
    const Engine::SoundHandle tap = Audio().Play(Module().Clip(Sound::Tap));
    EXPECT_EQ(Device().Volume(tap.voice), 0.0f);

    Tap(ScreenCenter(*GetScene().Find("Hud/Menu/Mute")));
    EXPECT_FALSE(Audio().Muted());
    EXPECT_EQ(store->GetString(SoundModule::kMutedKey).value_or(""), "0");
    EXPECT_EQ(Label("Hud/Menu/Mute"), "SOUND ON");
}

TEST_F(SoundModuleTest, TheToggleIsATouchTargetOfAtLeast48Dp) {
    // 48 dp on the 1080x1920 reference (a 3x screen) is 144 pixels either way.
    Boot();
    for (const char* path : {"Hud/Menu/Mute", "Hud/Pause/Mute"}) {
        const Engine::Vector2 size =
            GetScene().Find(path)->GetComponent<Engine::RectTransform>()->SizeDelta();
        EXPECT_GE(size.x, 144.0f) << path;
        EXPECT_GE(size.y, 144.0f) << path;
    }
}

TEST_F(SoundModuleTest, ThePauseScreensToggleWorksToo) {
    Boot();
    EnterArena();
    Tap(ScreenCenter(*GetScene().Find("Hud/Game/Pause")));
    ASSERT_TRUE(GetScene().Find("Hud/Pause")->ActiveInHierarchy()) << "the pause screen is up";
    Tap(ScreenCenter(*GetScene().Find("Hud/Pause/Mute")));
    EXPECT_TRUE(Audio().Muted());
    EXPECT_EQ(store->GetString(SoundModule::kMutedKey).value_or(""), "1");
    EXPECT_EQ(Label("Hud/Pause/Mute"), "SOUND OFF");
}

TEST_F(SoundModuleTest, ThePauseScreenHoldsTheSoundsAndContinueResumesTheRotor) {
    Boot();
    EnterArena();
    const Engine::SoundHandle rotor = Module().RotorSound();
    ASSERT_TRUE(Audio().IsPlaying(rotor));
    Tap(ScreenCenter(*GetScene().Find("Hud/Game/Pause")));
    Frames(1);
    EXPECT_TRUE(Audio().EffectsPaused());
    EXPECT_TRUE(Device().IsPaused(rotor.voice));
    // The pause holds effects such as the rotor, not the whole output, so the tap is still heard.
    EXPECT_TRUE(Playing(Sound::Tap)) << "the screen's own buttons still click";
    // Two seconds on the pause screen at 60 frames per second. The handle taken before the pause
    // must still be playing afterwards, which shows that the rotor was held and not started anew.
    Frames(120);
    Tap(ScreenCenter(*GetScene().Find("Hud/Pause/Continue")));
    Frames(1);
    EXPECT_FALSE(Audio().EffectsPaused());
    EXPECT_TRUE(Audio().IsPlaying(rotor));
    EXPECT_FALSE(Device().IsPaused(rotor.voice));
}

TEST_F(SoundModuleTest, ASavedMuteHoldsFromTheStart) {
    // Saved before booting, because the mute state is expected to be in force as soon as the game
    // is up.
    store->SetString(SoundModule::kMutedKey, "1");
    Boot();
    EXPECT_TRUE(Audio().Muted());
    EXPECT_EQ(Label("Hud/Menu/Mute"), "SOUND OFF");
}

TEST_F(SoundModuleTest, AnUnreadableMuteValueWarnsAndKeepsSoundOn) {
    store->SetString(SoundModule::kMutedKey, "loud");
    Boot();
    EXPECT_FALSE(Audio().Muted());
    // An index of zero or more means that the log has a line naming both the key and the rejected
    // value.
    EXPECT_GE(LogIndexOf("key \"muted\": \"loud\""), 0);
    EXPECT_EQ(store->GetString(SoundModule::kMutedKey).value_or(""), "loud")
        << "nothing saved is overwritten";
}

TEST_F(SoundModuleTest, AButtonTapClicks) {
    Boot();
    Tap(ScreenCenter(*GetScene().Find("Hud/Menu/NextSkin")));
    EXPECT_TRUE(Playing(Sound::Tap));
}

TEST_F(SoundModuleTest, InSlowMotionTheShotPlaysItsSlowedBuffer) {
    Boot();
    EnterArena();
    Hub().Model.SetTimeScaleWithSave(0.2f);
    Frames(1);
    Audio().StopAll();
    Hub().FireAddNewBullet(Game::WeaponType::Sniper, Hub().Player);
    const Engine::AudioClip& clip = Audio().Clip(Module().Clip(Sound::SniperShot));
    bool slowed = false;
    // The shared probe accepts a buffer of any time scale, so it could not tell a slowed shot from
    // a normal one. This compares the channel's samples with the start of variant 2, the one
    // expected at a time scale of 0.2.
    for (int ch = 0; ch < Device().ChannelCount(); ++ch)
        slowed = slowed || (Device().IsPlaying(ch) && Device().Samples(ch) == clip.Variant(2).data());
    EXPECT_TRUE(slowed);
}

} // namespace
