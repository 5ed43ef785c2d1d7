#pragma once
// The audio output of a window run: SDL2_mixer on SDL's audio device, mixing mono 16-bit at the
// rate asked for (SDL converts to what the hardware takes). Only this folder sees SDL's audio
// headers. The frame count comes from the mixer's post-mix hook, so it is the position in the
// mixed stream: with SDL's "disk" driver it is the sample index in the written file.
//
// OpenAudioOutput is what a runner calls: a machine without a usable audio device gets a
// NullAudioDevice and one warning line, and the game plays on in silence.
#include "platform/audio/AudioDevice.h"

#include <memory>
#include <string>

namespace Engine {

class MixerAudioDevice final : public AudioDevice {
public:
    static constexpr int kChunkFrames = 512; // frames a mixing pass; about 23 ms at 22050 Hz

    // Null with the reason in `error` when no device opens.
    static std::unique_ptr<MixerAudioDevice> Open(int sampleRate, int channels, std::string* error = nullptr);
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    int SampleRate() const override;
    int ChannelCount() const override;
    void Play(int channel, const std::int16_t* samples, std::uint32_t count, bool loop) override;
    void Stop(int channel) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    void SetVolume(int channel, float volume) override;
    bool IsPlaying(int channel) const override;
    std::uint64_t FramesMixed() const override;
    bool IsAudible() const override { return true; }

    // SDL's name of the driver in use ("pulseaudio", "alsa", "disk", ...).
    const std::string& DriverName() const;

private:
    struct Impl;
    explicit MixerAudioDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

// The mixer when an output opens, else a NullAudioDevice after one warning in the log.
std::unique_ptr<AudioDevice> OpenAudioOutput(int sampleRate, int channels);

} // namespace Engine
