#pragma once
// What the audio system needs of a sound output: a fixed number of mixing channels that each play
// one mono 16-bit buffer (once or looped) at a volume, pause, and a count of the sample frames the
// output has mixed so far (the stream position, which a channel's play position is measured by).
// The buffers belong to the caller and must outlive their playing.
//
// NullAudioDevice opens nothing: headless runs, tests, and machines where no real output could be
// opened. It keeps the same bookkeeping (what plays, for how long) on the time it is advanced by,
// so the system above it behaves the same with or without sound.
#include <cstdint>
#include <vector>

namespace Engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual int SampleRate() const = 0;
    virtual int ChannelCount() const = 0;
    // Starts `samples` on `channel` from its first sample, replacing what played there.
    virtual void Play(int channel, const std::int16_t* samples, std::uint32_t count, bool loop) = 0;
    virtual void Stop(int channel) = 0;
    virtual void Pause(int channel) = 0;
    virtual void Resume(int channel) = 0;
    // 0 to 1.
    virtual void SetVolume(int channel, float volume) = 0;
    // Playing or paused, not yet finished.
    virtual bool IsPlaying(int channel) const = 0;
    // Sample frames mixed since the device opened.
    virtual std::uint64_t FramesMixed() const = 0;
    // Called once a frame with the real time that passed; a real device runs on its own clock.
    virtual void Advance(double seconds) {}
    // True when sound really goes out (a real device opened).
    virtual bool IsAudible() const { return false; }
};

class NullAudioDevice final : public AudioDevice {
public:
    explicit NullAudioDevice(int sampleRate = 22050, int channels = 16);

    int SampleRate() const override { return _sampleRate; }
    int ChannelCount() const override { return static_cast<int>(_channels.size()); }
    void Play(int channel, const std::int16_t* samples, std::uint32_t count, bool loop) override;
    void Stop(int channel) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    void SetVolume(int channel, float volume) override;
    bool IsPlaying(int channel) const override;
    std::uint64_t FramesMixed() const override { return _framesMixed; }
    void Advance(double seconds) override;

    // What a test may look at.
    float Volume(int channel) const { return _channels[channel].volume; }
    bool IsPaused(int channel) const { return _channels[channel].paused; }
    const std::int16_t* Samples(int channel) const { return _channels[channel].samples; }
    std::uint32_t Count(int channel) const { return _channels[channel].count; }
    // Play calls since the device was made.
    int PlayCount() const { return _playCount; }

private:
    struct Channel {
        const std::int16_t* samples = nullptr;
        std::uint32_t count = 0;
        std::uint64_t played = 0; // frames of this buffer mixed so far
        float volume = 1.0f;
        bool loop = false;
        bool playing = false;
        bool paused = false;
    };
    int _sampleRate;
    std::vector<Channel> _channels;
    std::uint64_t _framesMixed = 0;
    double _pendingFrames = 0.0;
    int _playCount = 0;
};

} // namespace Engine
