/*
 * Plays clips on a fixed set of voices, where voice i always drives device channel i. Play picks a
 * voice, starts the clip buffer that suits the current time scale and returns a handle that goes
 * dead once the voice is reused. EndFrame then keeps the voices in step: it advances the device,
 * moves the listener, switches or pauses Effects sounds when the time scale calls for it, and
 * sends changed volumes. Positions within a sound are worked out from the device's count of mixed
 * frames, so the voices keep no running clock of their own.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/base/Assert.h"
#include "platform/base/DataError.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/Transform.h"
#include "platform/storage/Resources.h"
#include "platform/time/Clock.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Smallest volume change worth a device call, about 0.004.
constexpr float kVolumeEpsilon = 1.0f / 256.0f;

} // namespace

AudioSystem::AudioSystem(Clock& clock, std::unique_ptr<AudioDevice> device) : _clock(clock) {
    SetDevice(device ? std::move(device) : std::make_unique<NullAudioDevice>());
}

AudioSystem::~AudioSystem() {
    // The device stops reading the clips' buffers before they go.
    if (_device) StopAll();
    _device.reset();
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    Ensure(device != nullptr, "AudioSystem::SetDevice(): no device");
    // Null only on the constructor's call. Otherwise the old device must let go of the clip
    // buffers before the loop below replaces them.
    if (_device) StopAll();
    _device = std::move(device);
    _voices.assign(static_cast<std::size_t>(_device->ChannelCount()), Voice{});
    // Clips already loaded were rendered for the old rate; a device of another rate gets them again.
    for (auto& clip : _clips)
        if (clip->OutputRate() != _device->SampleRate())
            clip = std::make_unique<AudioClip>(clip->Resampled(_device->SampleRate()));
}

ClipId AudioSystem::Insert(std::unique_ptr<AudioClip> clip) {
    // Both lists grow together, so one index serves a clip and its name. The name is copied before
    // the clip is moved away.
    _clipNames.push_back(clip->Name());
    _clips.push_back(std::move(clip));
    return ClipId{static_cast<int>(_clips.size()) - 1};
}

std::optional<ClipId> AudioSystem::Find(std::string_view name) const {
    for (std::size_t i = 0; i < _clipNames.size(); ++i)
        if (_clipNames[i] == name) return ClipId{static_cast<int>(i)};
    return std::nullopt;
}

ClipId AudioSystem::Load(std::string_view name) {
    if (auto id = Find(name)) return *id;
    const std::string resource = std::string(kClipFolder) + "/" + std::string(name) + ".wav";
    std::string error;
    std::optional<std::filesystem::path> file = Resources::Current().Locate(resource, &error);
    if (!file) throw DataError(resource + ": the sound is missing (" + error + ")");
    return Insert(
        std::make_unique<AudioClip>(AudioClip::Load(*file, std::string(name), _device->SampleRate())));
}

ClipId AudioSystem::Add(std::string_view name, const std::vector<std::int16_t>& samples, int sampleRate) {
    if (auto id = Find(name)) return *id;
    return Insert(std::make_unique<AudioClip>(std::string(name), samples, sampleRate, _device->SampleRate()));
}

// Turns a handle into its voice, or null when the sound has ended or its voice was taken over. If
// voice 2 was handed out as generation 5 and then reused as 6, the old handle no longer matches,
// so a late Stop cannot cut off the new sound.
AudioSystem::Voice* AudioSystem::Live(SoundHandle sound) {
    if (sound.voice < 0 || sound.voice >= static_cast<int>(_voices.size())) return nullptr;
    Voice& v = _voices[sound.voice];
    return v.active && v.generation == sound.generation ? &v : nullptr;
}

const AudioSystem::Voice* AudioSystem::Live(SoundHandle sound) const {
    return const_cast<AudioSystem*>(this)->Live(sound);
}

// The device ends one-shots by itself, and this is where the voice learns of it. Play and EndFrame
// call it, so between those calls `active` may still be set on a finished sound.
void AudioSystem::Refresh(int index) {
    Voice& v = _voices[index];
    if (v.active && !_device->IsPlaying(index)) v.active = false;
}

SoundHandle AudioSystem::Play(ClipId clip, const SoundSettings& settings) {
    Ensure(clip.Valid() && clip.index < static_cast<int>(_clips.size()), "AudioSystem::Play(): unknown clip");
    int chosen = -1;
    for (int i = 0; i < static_cast<int>(_voices.size()); ++i) {
        Refresh(i);
        if (!_voices[i].active) {
            chosen = i;
            break;
        }
    }
    // All voices are busy: take the one-shot with the lowest serial, which started first. Loops
    // are never taken, so if they hold every voice the new sound is dropped.
    if (chosen < 0) {
        std::uint64_t oldest = UINT64_MAX;
        for (int i = 0; i < static_cast<int>(_voices.size()); ++i)
            if (!_voices[i].settings.loop && _voices[i].serial < oldest) {
                oldest = _voices[i].serial;
                chosen = i;
            }
        if (chosen < 0) return {};
        _device->Stop(chosen);
    }
    Voice& v = _voices[chosen];
    // The generation must survive the reset below, because raising it is what makes handles to the
    // voice's previous sound go dead.
    const std::uint32_t generation = v.generation + 1;
    v = Voice{};
    v.generation = generation;
    v.clip = clip.index;
    v.settings = settings;
    v.serial = _nextSerial++;
    v.active = true;
    const bool followsTime = settings.group == AudioGroup::Effects;
    v.variant = followsTime ? _effectsVariant : 0;
    StartOnDevice(chosen, v, 0);
    // Forced, because the device channel may still have the volume of the sound it played before.
    ApplyVolume(chosen, v, true);
    // A sound started while time stands still waits at its beginning. This has to follow
    // StartOnDevice, which starts the channel and clears the paused frame count.
    if (followsTime && _effectsPaused) PauseVoice(chosen, v);
    return SoundHandle{chosen, generation};
}

// Starts the voice's current variant at `offset` and resets the marks Position counts from. Loops
// need offset 0, since the device repeats just the part of the buffer it is given.
void AudioSystem::StartOnDevice(int index, Voice& v, std::uint32_t offset) {
    const std::vector<std::int16_t>& buffer = _clips[v.clip]->Variant(v.variant);
    offset = std::min<std::uint32_t>(offset, static_cast<std::uint32_t>(buffer.size()));
    v.baseOffset = offset;
    v.playStart = _device->FramesMixed();
    v.pausedFrames = 0;
    _device->Play(index, buffer.data() + offset, static_cast<std::uint32_t>(buffer.size()) - offset,
                  v.settings.loop);
    // Nothing is left to play, either because the clip is empty or because the offset reached its
    // end, so the voice is free at once.
    if (offset >= buffer.size()) v.active = false;
}

// Sample index in the current variant, from frames mixed since the start less those spent paused.
// With baseOffset 100, playStart 5000, now 6000 and 200 paused frames it is 100 + 800 = 900; a
// loop of 400 samples wraps that to 100, and a one-shot stops at its length.
std::uint32_t AudioSystem::Position(const Voice& v) const {
    const std::uint64_t now = _device->FramesMixed();
    std::uint64_t paused = v.pausedFrames + (v.paused ? now - v.pausedAt : 0);
    std::uint64_t played = now - v.playStart;
    played = played > paused ? played - paused : 0;
    const auto length = static_cast<std::uint64_t>(_clips[v.clip]->Variant(v.variant).size());
    std::uint64_t position = v.baseOffset + played;
    if (v.settings.loop && length > 0) position %= length;
    return static_cast<std::uint32_t>(std::min(position, length));
}

void AudioSystem::Stop(SoundHandle sound) {
    if (Voice* v = Live(sound)) {
        _device->Stop(sound.voice);
        v->active = false;
    }
}

void AudioSystem::StopAll() {
    for (int i = 0; i < static_cast<int>(_voices.size()); ++i) {
        if (_voices[i].active) _device->Stop(i);
        _voices[i].active = false;
    }
}

bool AudioSystem::IsPlaying(SoundHandle sound) const {
    // The device is asked too, as the voice may not have been refreshed since the sound ended.
    return Live(sound) != nullptr && _device->IsPlaying(sound.voice);
}

void AudioSystem::SetPosition(SoundHandle sound, Vector3 position) {
    // Heard from the next EndFrame, which works out the volume again.
    if (Voice* v = Live(sound)) v->settings.position = position;
}

void AudioSystem::SetMuted(bool muted) {
    _muted = muted;
    // Sent at once, while a group volume waits for EndFrame. Muted voices go on playing at volume
    // 0, so unmuting finds them further along.
    for (int i = 0; i < static_cast<int>(_voices.size()); ++i)
        if (_voices[i].active) ApplyVolume(i, _voices[i], true);
}

void AudioSystem::SetGroupVolume(AudioGroup group, float volume) {
    _groupVolumes[static_cast<int>(group)] = std::clamp(volume, 0.0f, 1.0f);
}

float AudioSystem::TargetVolume(const Voice& v) const {
    if (_muted) return 0.0f;
    float volume = v.settings.volume * _groupVolumes[static_cast<int>(v.settings.group)];
    if (v.settings.positional) {
        const float distance = Vector3::Distance(v.settings.position, _listener);
        // The floor keeps the division below from being 0 / 0. With a reference of 8, a sound 16
        // away plays at half volume, and one closer than 8 at full.
        const float reference = std::max(v.settings.referenceDistance, 0.01f);
        volume *= reference / std::max(distance, reference);
    }
    return std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::ApplyVolume(int index, Voice& v, bool force) {
    const float target = TargetVolume(v);
    // The comparison is with the volume last sent, not last computed, so a slow fade of tiny steps
    // still gets through once they add up.
    if (!force && std::fabs(target - v.appliedVolume) < kVolumeEpsilon) return;
    _device->SetVolume(index, target);
    v.appliedVolume = target;
}

float AudioSystem::CurrentVolume(SoundHandle sound) const {
    const Voice* v = Live(sound);
    return v ? v->appliedVolume : 0.0f;
}

int AudioSystem::PlayingCount() const {
    int count = 0;
    for (int i = 0; i < static_cast<int>(_voices.size()); ++i)
        if (_voices[i].active && _device->IsPlaying(i)) ++count;
    return count;
}

void AudioSystem::PauseVoice(int index, Voice& v) {
    // A second pause must not move `pausedAt`, or the frames since the first would count as
    // played.
    if (v.paused) return;
    v.paused = true;
    v.pausedAt = _device->FramesMixed();
    _device->Pause(index);
}

void AudioSystem::ResumeVoice(int index, Voice& v) {
    if (!v.paused) return;
    // Adds the gap just ended to the total Position subtracts, so the sound carries on from where
    // it stood.
    v.pausedFrames += _device->FramesMixed() - v.pausedAt;
    v.paused = false;
    _device->Resume(index);
}

void AudioSystem::ApplyTimeScale() {
    const float scale = _clock.TimeScale();
    const bool paused = scale <= 0.0f;
    // A pause keeps the last variant, so resuming at the same scale needs no restart. Going from 1
    // to 0 and then to 0.5 does change the buffer.
    const int variant = paused ? _effectsVariant : AudioClip::VariantFor(scale);
    for (int i = 0; i < static_cast<int>(_voices.size()); ++i) {
        Voice& v = _voices[i];
        if (!v.active || v.settings.group != AudioGroup::Effects) continue;
        if (paused) {
            PauseVoice(i, v);
            continue;
        }
        if (v.variant != variant) {
            // The same moment of the sound in the other buffer; a loop starts its buffer again,
            // which a steady loop does not let the ear notice.
            const std::uint32_t at = Position(v);
            const float from = AudioClip::kTimeScales[v.variant];
            const float to = AudioClip::kTimeScales[variant];
            // A slower buffer is longer, so the index grows by the ratio of the scales: sample
            // 1000 at scale 1 becomes 1000 * 1 / 0.5 = 2000 at scale 0.5.
            const auto offset =
                v.settings.loop ? 0u : static_cast<std::uint32_t>(static_cast<double>(at) * from / to);
            v.variant = variant;
            // No ResumeVoice is needed here, since StartOnDevice plays the channel afresh and
            // zeroes the paused frames.
            v.paused = false;
            StartOnDevice(i, v, offset);
            ApplyVolume(i, v, true);
        } else {
            ResumeVoice(i, v);
        }
    }
    // Stored for sounds started later, which take their variant and pause from these two.
    _effectsPaused = paused;
    _effectsVariant = variant;
}

void AudioSystem::UpdateListener() {
    if (_fixedListener) {
        _listener = *_fixedListener;
        return;
    }
    // Without a world or a main camera the listener stays where it last was.
    if (RenderWorld* world = Engine::Current<RenderWorld>::TryGet())
        if (Camera* camera = world->MainCamera()) _listener = camera->GetTransform().Position();
}

void AudioSystem::EndFrame() {
    // Real time, because the output keeps mixing while the game is slowed or paused. Advancing
    // first lets the loop below see one-shots that ended in this frame.
    _device->Advance(_clock.UnscaledDeltaTime());
    UpdateListener();
    const float scale = _clock.TimeScale();
    // Voices are touched only when the pause state or the nearest variant changes; a scale
    // drifting within one variant's range restarts nothing.
    if ((scale <= 0.0f) != _effectsPaused ||
        (scale > 0.0f && AudioClip::VariantFor(scale) != _effectsVariant))
        ApplyTimeScale();
    for (int i = 0; i < static_cast<int>(_voices.size()); ++i) {
        Refresh(i);
        if (_voices[i].active) ApplyVolume(i, _voices[i], false);
    }
}

} // namespace Engine
