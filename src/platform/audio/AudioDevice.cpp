/*
 * Keeps the records of a sound output without making a sound. Play notes a buffer on a channel,
 * and Advance turns elapsed seconds into whole frames, which move the stream position and end
 * one-shots that have run out.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/base/Assert.h"

namespace Engine {

NullAudioDevice::NullAudioDevice(int sampleRate, int channels)
    : _sampleRate(sampleRate), _channels(channels) {
    Ensure(sampleRate > 0 && channels > 0, "NullAudioDevice(): needs a sample rate and channels");
}

void NullAudioDevice::Play(int channel, const std::int16_t* samples, std::uint32_t count, bool loop) {
    Channel& c = _channels.at(channel);
    c.samples = samples;
    c.count = count;
    c.played = 0;
    c.loop = loop;
    c.playing = count > 0;
    c.paused = false;
    ++_playCount;
}

void NullAudioDevice::Stop(int channel) {
    Channel& c = _channels.at(channel);
    c.playing = false;
    c.paused = false;
}

void NullAudioDevice::Pause(int channel) {
    // Pausing an idle channel leaves it unpaused.
    _channels.at(channel).paused = _channels[channel].playing;
}

void NullAudioDevice::Resume(int channel) {
    _channels.at(channel).paused = false;
}

void NullAudioDevice::SetVolume(int channel, float volume) {
    _channels.at(channel).volume = volume;
}

bool NullAudioDevice::IsPlaying(int channel) const {
    return _channels.at(channel).playing;
}

void NullAudioDevice::Advance(double seconds) {
    if (seconds <= 0.0) return;
    // Only whole frames are mixed and the fraction waits for the next call: at 22050 Hz, steps of
    // 1/60 s are 367.5 frames, so they mix 367, then 368.
    _pendingFrames += seconds * _sampleRate;
    const auto frames = static_cast<std::uint64_t>(_pendingFrames);
    _pendingFrames -= static_cast<double>(frames);
    _framesMixed += frames;
    for (Channel& c : _channels) {
        if (!c.playing || c.paused) continue;
        c.played += frames;
        if (!c.loop && c.played >= c.count) c.playing = false;
    }
}

} // namespace Engine
