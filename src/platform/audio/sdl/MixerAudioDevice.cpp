/*
 * Plays sound through SDL_mixer. Open starts SDL's audio, opens the device and installs a hook
 * that counts mixed frames, and the destructor undoes this. Play hands the mixer a pointer to the
 * caller's samples without copying them. The frame counter is written on the audio thread and read
 * by FramesMixed, hence atomic.
 */
#include "platform/audio/sdl/MixerAudioDevice.h"

#include "platform/log/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

namespace Engine {

struct MixerAudioDevice::Impl {
    int rate = 0;
    // Must not be resized after Open, since the mixer holds pointers to its elements while they
    // play.
    std::vector<Mix_Chunk> chunks; // one a channel: the mixer reads the chunk it was given
    std::atomic<std::uint64_t> frames{0};
    std::string driver;
};

MixerAudioDevice::MixerAudioDevice(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(int sampleRate, int channels, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(SDL_GetError());
    // No changes allowed: SDL converts to the hardware, and the mixed stream keeps our format.
    if (Mix_OpenAudioDevice(sampleRate, AUDIO_S16SYS, 1, kChunkFrames, nullptr, 0) != 0) {
        // Copied before SDL is shut down, which could change the error text.
        std::string why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    auto impl = std::make_unique<Impl>();
    impl->rate = sampleRate;
    // The leading 0 marks the samples as not owned by the mixer. Chunk volume stays at full, so
    // the channel volume alone sets the loudness.
    impl->chunks.assign(static_cast<std::size_t>(channels), Mix_Chunk{0, nullptr, 0, MIX_MAX_VOLUME});
    const char* driver = SDL_GetCurrentAudioDriver();
    impl->driver = driver ? driver : "";
    Mix_AllocateChannels(channels);
    // Runs on the audio thread after each mixing pass: two bytes a mono frame.
    auto countMixed = [](void* user, Uint8* /*stream*/, int bytes) {
        // A pass of 512 frames arrives as 1024 bytes. Relaxed order is enough because no other
        // data is published through the counter.
        static_cast<Impl*>(user)->frames.fetch_add(static_cast<std::uint64_t>(bytes) / 2,
                                                   std::memory_order_relaxed);
    };
    // The hook keeps this raw pointer. Moving the unique_ptr into the device leaves the Impl at
    // the same address.
    Mix_SetPostMix(countMixed, impl.get());
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice(std::move(impl)));
}

MixerAudioDevice::~MixerAudioDevice() {
    // The hook goes first, as it points into `_impl`, which is freed after this body.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudioDevice::SampleRate() const {
    return _impl->rate;
}

int MixerAudioDevice::ChannelCount() const {
    return static_cast<int>(_impl->chunks.size());
}

void MixerAudioDevice::Play(int channel, const std::int16_t* samples, std::uint32_t count, bool loop) {
    // Comes before the count check, so an empty buffer still silences what played here.
    Mix_HaltChannel(channel);
    if (count == 0) return;
    // Halted, the channel no longer reads its chunk, so it can be pointed elsewhere.
    Mix_Chunk& chunk = _impl->chunks.at(static_cast<std::size_t>(channel));
    chunk.abuf = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(samples));
    // In bytes, so 1000 samples give 2000. A loop count of -1 repeats until halted, and 0 plays
    // once.
    chunk.alen = count * 2;
    Mix_PlayChannel(channel, &chunk, loop ? -1 : 0);
}

void MixerAudioDevice::Stop(int channel) {
    Mix_HaltChannel(channel);
}

void MixerAudioDevice::Pause(int channel) {
    Mix_Pause(channel);
}

void MixerAudioDevice::Resume(int channel) {
    Mix_Resume(channel);
}

void MixerAudioDevice::SetVolume(int channel, float volume) {
    // Maps 0 to 1 onto the mixer's whole steps up to 128, so 0.5 gives 64. The clamp matters below
    // zero, where Mix_Volume would only report the volume.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

bool MixerAudioDevice::IsPlaying(int channel) const {
    // Mix_Playing counts paused channels too, which keeps a paused voice from being taken for
    // finished.
    return Mix_Playing(channel) != 0;
}

std::uint64_t MixerAudioDevice::FramesMixed() const {
    return _impl->frames.load(std::memory_order_relaxed);
}

const std::string& MixerAudioDevice::DriverName() const {
    return _impl->driver;
}

std::unique_ptr<AudioDevice> OpenAudioOutput(int sampleRate, int channels) {
    std::string error;
    if (auto device = MixerAudioDevice::Open(sampleRate, channels, &error)) {
        Logger::Info("Sound through SDL's " + device->DriverName() + " audio driver");
        return device;
    }
    Logger::Warning("No audio device (" + error + "): playing without sound");
    // Takes the same rate and channel count, so clips and voices are set up as they would be with
    // sound.
    return std::make_unique<NullAudioDevice>(sampleRate, channels);
}

} // namespace Engine
