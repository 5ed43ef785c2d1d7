#pragma once
// Which of the game's sounds the null output is playing right now, for the sound tests.
#include "audio/SoundModule.h"
#include "platform/audio/AudioSystem.h"

namespace SoundTest {

// A channel of the null output plays one of the sound's buffers (any time scale's).
inline bool Playing(Engine::AudioSystem& audio, const Game::Audio::SoundModule& module,
                    Game::Audio::Sound sound) {
    auto& device = static_cast<Engine::NullAudioDevice&>(audio.Device());
    const Engine::AudioClip& clip = audio.Clip(module.Clip(sound));
    for (int ch = 0; ch < device.ChannelCount(); ++ch) {
        if (!device.IsPlaying(ch)) continue;
        for (int v = 0; v < Engine::AudioClip::kVariantCount; ++v) {
            const auto& buffer = clip.Variant(v);
            if (device.Samples(ch) >= buffer.data() && device.Samples(ch) < buffer.data() + buffer.size())
                return true;
        }
    }
    return false;
}

} // namespace SoundTest
