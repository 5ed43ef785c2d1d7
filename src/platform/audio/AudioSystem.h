#pragma once
// The run's sound: clips loaded once, a fixed set of voices (one a mixing channel of the output
// device), one-shot and looping sounds, volume by distance from the listener (the main camera,
// unless one is set) and by group, and a master mute.
//
// Time follows the game: sounds of the Effects group play the clip's buffer for the clock's time
// scale (slowed and lower in pitch in slow motion; a scale change mid-sound carries on from the
// same moment of the sound), and a time scale of 0 pauses them until time moves again. The
// Interface group (button taps, stingers) ignores the time scale.
//
//     ClipId shot = audio.Load("sniper_shot");          // assets/audio/sniper_shot.wav, once
//     audio.Play(shot, {.group = AudioGroup::Effects});
//     SoundHandle rotor = audio.Play(loop, {.loop = true, .positional = true, .position = p});
//     audio.SetPosition(rotor, q);                      // each frame, to follow its source
//
// Playing, stopping and the per-frame work never allocate. The output is an AudioDevice: a
// NullAudioDevice until a runner gives a real one (a headless run never opens an audio device).
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/base/Current.h"
#include "platform/base/FrameSystem.h"
#include "platform/math/Vector3.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Clock;

enum class AudioGroup : int { Effects = 0, Interface = 1 };

struct ClipId {
    int index = -1;
    bool Valid() const { return index >= 0; }
};

struct SoundHandle {
    int voice = -1;
    std::uint32_t generation = 0;
    bool Valid() const { return voice >= 0; }
};

struct SoundSettings {
    AudioGroup group = AudioGroup::Effects;
    float volume = 1.0f;
    bool loop = false;
    bool positional = false;        // volume falls with the distance from the listener
    Vector3 position{};             // world position, when positional
    float referenceDistance = 8.0f; // full volume within this distance; inverse distance beyond
};

class AudioSystem final : public FrameSystem {
public:
    static constexpr int kGroupCount = 2;
    static constexpr std::string_view kClipFolder = "audio";

    explicit AudioSystem(Clock& clock, std::unique_ptr<AudioDevice> device = nullptr);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem& Current() { return Engine::Current<AudioSystem>::Get(); }
    static AudioSystem* TryCurrent() { return Engine::Current<AudioSystem>::TryGet(); }
    using Scope = Engine::Current<AudioSystem>::Scope;

    // Replaces the output; what played on the old one stops. Clips stay loaded.
    void SetDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& Device() const { return *_device; }

    // The clip `<assets>/audio/<name>.wav` of the current Resources, loaded on the first call and
    // found by name afterwards. A missing or bad file is a DataError naming it.
    ClipId Load(std::string_view name);
    // A clip from samples in memory, under `name` (replaces nothing: a loaded name is returned).
    ClipId Add(std::string_view name, const std::vector<std::int16_t>& samples, int sampleRate);
    std::optional<ClipId> Find(std::string_view name) const;
    const AudioClip& Clip(ClipId id) const { return *_clips.at(id.index); }
    int ClipCount() const { return static_cast<int>(_clips.size()); }

    // Starts a sound on a free voice, or on the voice of the oldest one-shot when all are busy;
    // an invalid handle when every voice holds a loop.
    SoundHandle Play(ClipId clip, const SoundSettings& settings = {});
    void Stop(SoundHandle sound);
    void StopAll();
    bool IsPlaying(SoundHandle sound) const;
    void SetPosition(SoundHandle sound, Vector3 position);

    void SetMuted(bool muted);
    bool Muted() const { return _muted; }
    void SetGroupVolume(AudioGroup group, float volume);
    float GroupVolume(AudioGroup group) const { return _groupVolumes[static_cast<int>(group)]; }
    // Fixes the listener; without one it is the main camera's position at the end of each frame.
    void SetListener(std::optional<Vector3> position) { _fixedListener = position; }
    Vector3 ListenerPosition() const { return _listener; }

    // Which clip buffer the Effects group plays now, and whether it stands still (time scale 0).
    int EffectsVariant() const { return _effectsVariant; }
    bool EffectsPaused() const { return _effectsPaused; }
    int PlayingCount() const;
    // The volume last given to the device for a sound (0 when it is not playing).
    float CurrentVolume(SoundHandle sound) const;

    void EndFrame() override;

private:
    struct Voice {
        int clip = -1;
        SoundSettings settings;
        std::uint32_t generation = 0;
        std::uint64_t serial = 0; // start order, for stealing the oldest
        int variant = 0;
        std::uint32_t baseOffset = 0;   // sample of the variant where the device's play began
        std::uint64_t playStart = 0;    // device frames mixed at that play
        std::uint64_t pausedFrames = 0; // frames mixed while paused since then
        std::uint64_t pausedAt = 0;
        bool paused = false;
        bool active = false;
        float appliedVolume = -1.0f;
    };

    ClipId Insert(std::unique_ptr<AudioClip> clip);
    Voice* Live(SoundHandle sound);
    const Voice* Live(SoundHandle sound) const;
    void Refresh(int voice);
    float TargetVolume(const Voice& voice) const;
    void ApplyVolume(int index, Voice& voice, bool force);
    void StartOnDevice(int index, Voice& voice, std::uint32_t offset);
    std::uint32_t Position(const Voice& voice) const;
    void PauseVoice(int index, Voice& voice);
    void ResumeVoice(int index, Voice& voice);
    void ApplyTimeScale();
    void UpdateListener();

    Clock& _clock;
    std::vector<std::unique_ptr<AudioClip>> _clips; // the device reads their buffers
    std::vector<std::string> _clipNames;
    std::unique_ptr<AudioDevice> _device;
    std::vector<Voice> _voices;
    std::array<float, kGroupCount> _groupVolumes{1.0f, 1.0f};
    bool _muted = false;
    std::optional<Vector3> _fixedListener;
    Vector3 _listener{};
    int _effectsVariant = 0;
    bool _effectsPaused = false;
    std::uint64_t _nextSerial = 1;
};

} // namespace Engine
