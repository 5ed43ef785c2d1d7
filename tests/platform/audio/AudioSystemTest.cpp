/*
 * Plays generated tones through an AudioSystem on a null device and checks which buffer, offset,
 * volume and pause state each voice was given. Time moves only when a test steps the rig, so
 * positions can be worked out exactly. A clip holds three buffers, for normal, half and quarter
 * speed, and effects switch between them as the clock's time scale changes, while interface sounds
 * stay on the normal one. Further tests write small WAVE files to a temp folder to check loading,
 * caching and error texts.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/base/DataError.h"
#include "platform/storage/Resources.h"
#include "platform/time/Clock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Engine::AudioGroup;
using Engine::AudioSystem;
using Engine::NullAudioDevice;
using Engine::SoundSettings;

constexpr int kRate = 1000; // a sample a millisecond keeps the arithmetic readable

// A clock moved by hand, a null device at kRate with four voices, and the system over both.
struct Rig {
    // Plain pointers to objects the clock and the audio system own. Each stands before its owner
    // because members are set up in order of declaration: placed after it, the null initialiser
    // would wipe the pointer stored by MakeSource or MakeDevice.
    Engine::ManualTimeSource* source = nullptr;
    Engine::Clock clock;
    NullAudioDevice* device = nullptr;
    AudioSystem audio;

    // The listener is put at the origin, so a sound's distance is simply the length of its
    // position.
    Rig() : clock(MakeSource()), audio(clock, MakeDevice()) { audio.SetListener(Engine::Vector3{}); }
    std::unique_ptr<Engine::TimeSource> MakeSource() {
        auto s = std::make_unique<Engine::ManualTimeSource>();
        source = s.get();
        return s;
    }
    std::unique_ptr<Engine::AudioDevice> MakeDevice() {
        auto d = std::make_unique<NullAudioDevice>(kRate, 4);
        device = d.get();
        return d;
    }
    // One frame in the order the system relies on: time moves, the clock takes it up along with
    // the current time scale, then the audio catches up with the clock.
    void Frame(double seconds) {
        source->Advance(seconds);
        clock.BeginFrame();
        audio.EndFrame();
    }
    Engine::ClipId Tone(const std::string& name, int samples) {
        std::vector<std::int16_t> data(static_cast<std::size_t>(samples));
        // The values repeat every 100 samples, which keeps them small; tests that care about a
        // position compare addresses for that reason.
        for (int i = 0; i < samples; ++i) data[i] = static_cast<std::int16_t>(i % 100);
        return audio.Add(name, data, kRate);
    }
};

TEST(AudioClip, EachTimeScalePicksTheNearestSlowedBuffer) {
    struct Case {
        float scale;
        int variant;
    };
    // The buffers stand for scales 1, 0.5 and 0.25. Scales outside that range go to the nearest
    // end, so 1.5 takes buffer 0 and 0.1 takes buffer 2.
    for (const Case& c : {Case{1.0f, 0}, Case{0.9f, 0}, Case{1.5f, 0}, Case{0.5f, 1}, Case{0.3f, 2},
                          Case{0.25f, 2}, Case{0.2f, 2}, Case{0.1f, 2}})
        EXPECT_EQ(Engine::AudioClip::VariantFor(c.scale), c.variant) << "time scale " << c.scale;
}

TEST(AudioClip, SlowedBuffersAreStretchedByTheirScale) {
    Rig rig;
    // A buffer's length is the sample count divided by its scale: 400 / 0.5 = 800 and 400 / 0.25 =
    // 1600.
    const Engine::AudioClip& clip = rig.audio.Clip(rig.Tone("tone", 400));
    EXPECT_EQ(clip.Variant(0).size(), 400u);
    EXPECT_EQ(clip.Variant(1).size(), 800u);
    EXPECT_EQ(clip.Variant(2).size(), 1600u);
    // The same moment of the sound sits at twice the index in the half-speed buffer.
    EXPECT_EQ(clip.Variant(1)[2 * 37], clip.Variant(0)[37]);
}

// A change of time scale swaps the buffer under a playing voice. The offset has to be converted
// with it, or the sound would jump to another moment.
TEST(AudioSystem, SlowMotionCarriesOnFromTheSameMomentInTheSlowedBuffer) {
    Rig rig;
    const Engine::ClipId clip = rig.Tone("tone", 1000);
    const Engine::SoundHandle sound = rig.audio.Play(clip);
    const int channel = sound.voice;
    rig.Frame(0.3);
    rig.clock.SetTimeScale(0.5f);
    // No time passes, but the new scale takes effect with a frame, and that is when the voice
    // moves to the slowed buffer.
    rig.Frame(0.0);
    EXPECT_EQ(rig.audio.EffectsVariant(), 1);
    const std::vector<std::int16_t>& slowed = rig.audio.Clip(clip).Variant(1);
    // 0.3 s is sample 300 at normal speed and sample 300 / 0.5 = 600 in the half-speed buffer. The
    // device gets what is left from there.
    EXPECT_EQ(rig.device->Samples(channel), slowed.data() + 600); // 0.3 s in, at half speed
    EXPECT_EQ(rig.device->Count(channel), slowed.size() - 600);
    rig.clock.SetTimeScale(1.0f);
    // The 0.2 s were heard from the slowed buffer and cover 0.1 s of the sound, so it goes on at
    // 0.3 + 0.1 = 0.4 s, sample 400.
    rig.Frame(0.2); // 0.1 s of the sound at half speed, then back
    const std::vector<std::int16_t>& normal = rig.audio.Clip(clip).Variant(0);
    EXPECT_EQ(rig.device->Samples(channel), normal.data() + 400);
    EXPECT_TRUE(rig.audio.IsPlaying(sound));
}

TEST(AudioSystem, InterfaceSoundsIgnoreTheTimeScale) {
    Rig rig;
    const Engine::ClipId clip = rig.Tone("tone", 1000);
    rig.clock.SetTimeScale(0.25f);
    // The scale has to be taken up by a frame before the sounds start, as Play picks the buffer by
    // the scale in force.
    rig.Frame(0.016);
    SoundSettings ui;
    ui.group = AudioGroup::Interface;
    const Engine::SoundHandle tap = rig.audio.Play(clip, ui);
    const Engine::SoundHandle shot = rig.audio.Play(clip);
    EXPECT_EQ(rig.device->Samples(tap.voice), rig.audio.Clip(clip).Variant(0).data());
    EXPECT_EQ(rig.device->Samples(shot.voice), rig.audio.Clip(clip).Variant(2).data());
}

// A time scale of 0 pauses voices in the Effects group and leaves the Interface group running.
// Pausing must also stop the count towards a sound's end, for sounds already playing and for those
// started meanwhile.
TEST(AudioSystem, TimeStandingStillPausesEffectsAndMovingTimeResumesThem) {
    Rig rig;
    const Engine::ClipId clip = rig.Tone("tone", 500);
    SoundSettings loop;
    loop.loop = true;
    SoundSettings ui;
    ui.group = AudioGroup::Interface;
    const Engine::SoundHandle rotor = rig.audio.Play(clip, loop);
    rig.Frame(0.1);
    rig.clock.SetTimeScale(0.0f);
    rig.Frame(0.1);
    EXPECT_TRUE(rig.audio.EffectsPaused());
    EXPECT_TRUE(rig.device->IsPaused(rotor.voice));
    const Engine::SoundHandle late = rig.audio.Play(clip); // an effect started during the pause waits
    const Engine::SoundHandle tap = rig.audio.Play(clip, ui);
    EXPECT_TRUE(rig.device->IsPaused(late.voice));
    EXPECT_FALSE(rig.device->IsPaused(tap.voice));
    // These frames add up to 1.2 s against a clip of 0.5 s: the interface sound runs out, while
    // the paused effect has not used up any of its length.
    for (int i = 0; i < 4; ++i) rig.Frame(0.3); // longer than the clip: a paused sound does not run out
    EXPECT_TRUE(rig.audio.IsPlaying(late));
    EXPECT_FALSE(rig.audio.IsPlaying(tap));

    rig.clock.SetTimeScale(1.0f);
    rig.Frame(0.016);
    EXPECT_FALSE(rig.device->IsPaused(rotor.voice));
    EXPECT_FALSE(rig.device->IsPaused(late.voice));
    EXPECT_TRUE(rig.audio.IsPlaying(rotor));
}

// Volume is the reference distance over the distance, at most 1, times the group's volume, and 0
// when muted. With a reference of 8, a distance of 16 gives 0.5 and 32 gives 0.25.
TEST(AudioSystem, VolumeFollowsDistanceGroupAndMute) {
    struct Case {
        const char* what;
        float distance;
        float groupVolume;
        bool muted;
        float volume;
    };
    for (const Case& c :
         {Case{"inside the reference distance", 4.0f, 1.0f, false, 1.0f},
          Case{"twice the reference distance", 16.0f, 1.0f, false, 0.5f},
          Case{"four times the reference distance", 32.0f, 1.0f, false, 0.25f},
          Case{"a group at half volume", 4.0f, 0.5f, false, 0.5f}, Case{"muted", 4.0f, 1.0f, true, 0.0f}}) {
        // A fresh rig for each case, so no volume, mute or busy voice carries over from the one
        // before.
        Rig rig;
        SoundSettings settings;
        settings.positional = true;
        settings.referenceDistance = 8.0f;
        settings.position = {0.0f, 0.0f, c.distance};
        rig.audio.SetGroupVolume(AudioGroup::Effects, c.groupVolume);
        rig.audio.SetMuted(c.muted);
        const Engine::SoundHandle sound = rig.audio.Play(rig.Tone("tone", 1000), settings);
        EXPECT_NEAR(rig.device->Volume(sound.voice), c.volume, 1e-4f) << c.what;
    }
}

TEST(AudioSystem, AMovingSourceIsHeardWhereItIsNow) {
    Rig rig;
    SoundSettings settings;
    settings.positional = true;
    settings.loop = true;
    settings.position = {0.0f, 0.0f, 4.0f};
    const Engine::SoundHandle rotor = rig.audio.Play(rig.Tone("tone", 100), settings);
    // The new position is heard from the next frame on. At distance 32 the volume falls to 0.25,
    // by the default reference distance.
    rig.audio.SetPosition(rotor, {0.0f, 0.0f, 32.0f});
    rig.Frame(0.016);
    EXPECT_NEAR(rig.device->Volume(rotor.voice), 0.25f, 1e-3f);
    // Muting and unmuting reach the voices within the call: no frame is stepped before the volume
    // is read.
    rig.audio.SetMuted(true);
    EXPECT_EQ(rig.device->Volume(rotor.voice), 0.0f);
    rig.audio.SetMuted(false);
    EXPECT_NEAR(rig.device->Volume(rotor.voice), 0.25f, 1e-3f); // the loop went on, unheard
}

// The device has four voices. When they are taken, a new sound replaces the one-shot that started
// first, and if only loops are left it gets an invalid handle.
TEST(AudioSystem, BusyVoicesGiveWayOldestOneShotFirstButNeverALoop) {
    Rig rig;
    const Engine::ClipId clip = rig.Tone("tone", 1000);
    SoundSettings loop;
    loop.loop = true;
    const Engine::SoundHandle loopA = rig.audio.Play(clip, loop);
    const Engine::SoundHandle oldest = rig.audio.Play(clip);
    const Engine::SoundHandle newer = rig.audio.Play(clip);
    const Engine::SoundHandle loopB = rig.audio.Play(clip, loop);
    const Engine::SoundHandle extra = rig.audio.Play(clip);
    ASSERT_TRUE(extra.Valid());
    // The voice number is the same for both handles, yet the old one must not pass for the new
    // sound, so IsPlaying cannot go by the voice alone.
    EXPECT_EQ(extra.voice, oldest.voice);
    EXPECT_FALSE(rig.audio.IsPlaying(oldest)); // its handle is stale now
    EXPECT_TRUE(rig.audio.IsPlaying(newer));
    // Frees the two voices not held by loops, and the next two loops fill them.
    rig.audio.Stop(newer);
    rig.audio.Stop(extra);
    rig.audio.Play(clip, loop);
    rig.audio.Play(clip, loop);
    EXPECT_FALSE(rig.audio.Play(clip).Valid()); // four loops: nothing to give way
    EXPECT_TRUE(rig.audio.IsPlaying(loopA));
    EXPECT_TRUE(rig.audio.IsPlaying(loopB));
}

TEST(AudioSystem, AOneShotEndsAndFreesItsVoice) {
    Rig rig;
    const Engine::SoundHandle sound = rig.audio.Play(rig.Tone("tone", 100)); // 0.1 s
    rig.Frame(0.05);
    EXPECT_TRUE(rig.audio.IsPlaying(sound));
    // 0.11 s have passed for a clip of 0.1 s, so this frame ends the sound and gives the voice
    // back.
    rig.Frame(0.06);
    EXPECT_FALSE(rig.audio.IsPlaying(sound));
    EXPECT_EQ(rig.audio.PlayingCount(), 0);
}

// WAVE files on disk.
void WriteWav(const std::filesystem::path& file, int channels, int bits, int format, int samples,
              bool withData = true) {
    std::ofstream out(file, std::ios::binary);
    // Writes the bytes as they lie in memory. WAVE numbers are little-endian, so this needs a
    // little-endian machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples * channels * bits / 8);
    out.write("RIFF", 4);
    // The size counts what follows this field. The 36 are the WAVE tag (4), the fmt chunk with its
    // header (24) and the data chunk's header (8), so 100 mono 16-bit samples give 36 + 200 = 236.
    u32(36 + (withData ? dataBytes : 0));
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    u32(16);
    u16(static_cast<std::uint16_t>(format));
    u16(static_cast<std::uint16_t>(channels));
    u32(22050);
    // Bytes per second, then the bytes of one sample across the channels: mono 16-bit gives 44100
    // and 2.
    u32(static_cast<std::uint32_t>(22050 * channels * bits / 8));
    u16(static_cast<std::uint16_t>(channels * bits / 8));
    u16(static_cast<std::uint16_t>(bits));
    if (!withData) return;
    out.write("data", 4);
    u32(dataBytes);
    for (std::uint32_t i = 0; i < dataBytes; ++i) out.put(static_cast<char>(i & 0x7f));
}

std::filesystem::path Folder(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / "fogshot-tests" / ("audio-" + name);
    // The path is the same on each run, so files from an earlier run are cleared away first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "audio");
    return dir;
}

TEST(AudioClip, BadSoundFilesNameTheFileAndTheFault) {
    struct Case {
        const char* name;
        int channels, bits, format;
        bool withData;
        const char* says;
    };
    const auto dir = Folder("bad");
    // The cases each differ from a good file, mono 16-bit format 1 with data, in the one thing
    // their message names. The float case has 32 bits as well, and its format is what must be
    // reported.
    for (const Case& c :
         {Case{"stereo", 2, 16, 1, true, "2 channels"}, Case{"eight_bit", 1, 8, 1, true, "8 bits"},
          Case{"float", 1, 32, 3, true, "format 3"}, Case{"no_data", 1, 16, 1, false, "no data chunk"}}) {
        const auto file = dir / "audio" / (std::string(c.name) + ".wav");
        WriteWav(file, c.channels, c.bits, c.format, 100, c.withData);
        try {
            Engine::AudioClip::Load(file, c.name, 22050);
            ADD_FAILURE() << c.name << " loaded";
        } catch (const Engine::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    // No RIFF header at all: the loader has to give the same kind of error here and not read the
    // text as sound.
    std::ofstream(dir / "audio" / "text.wav") << "not a sound";
    EXPECT_THROW(Engine::AudioClip::Load(dir / "audio" / "text.wav", "text", 22050), Engine::DataError);
}

TEST(AudioSystem, AClipIsReadOnceAndFoundByNameAfterwards) {
    const auto dir = Folder("once");
    WriteWav(dir / "audio" / "pop.wav", 1, 16, 1, 220);
    Engine::Resources resources(dir);
    // Load is given a bare name, which is looked up in the audio folder of the current resources,
    // so the scope must be open before it is called.
    Engine::Resources::Scope scope(resources);
    Rig rig;
    const Engine::ClipId first = rig.audio.Load("pop");
    // With the file gone, the second Load can succeed only from the clip kept in memory.
    std::filesystem::remove(dir / "audio" / "pop.wav");
    EXPECT_EQ(rig.audio.Load("pop").index, first.index);
    EXPECT_EQ(rig.audio.ClipCount(), 1);
    // 220 samples at 22050 Hz played at kRate: 10 ms.
    EXPECT_EQ(rig.audio.Clip(first).Variant(0).size(), 10u);
    try {
        rig.audio.Load("missing");
        ADD_FAILURE() << "a missing clip loaded";
    } catch (const Engine::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("audio/missing.wav"), std::string::npos) << e.what();
    }
}

} // namespace
