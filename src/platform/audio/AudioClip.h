#pragma once
// A sound as the mixer plays it: mono 16-bit samples at the output's rate, kept in one buffer per
// time scale the system knows (kTimeScales). Slow motion plays the buffer made for its scale: the
// same sound stretched in time, so it is slower and lower in pitch, the way a tape slows down.
// The buffers are worked out once, when the clip is loaded, so playing never allocates.
//
// Files are RIFF WAVE, 16-bit PCM, mono, at any sample rate; anything else is a DataError naming
// the file.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

class AudioClip {
public:
    // Game time scales with a buffer of their own, fastest first.
    static constexpr std::array<float, 3> kTimeScales = {1.0f, 0.5f, 0.25f};
    static constexpr int kVariantCount = static_cast<int>(kTimeScales.size());

    // Decodes a WAVE file and renders it at `outputRate` for every time scale.
    static AudioClip Load(const std::filesystem::path& file, std::string name, int outputRate);
    // From samples already in memory (tests, benchmarks).
    AudioClip(std::string name, const std::vector<std::int16_t>& samples, int sampleRate, int outputRate);

    const std::string& Name() const { return _name; }
    int OutputRate() const { return _outputRate; }
    // The same sound rendered for another output rate.
    AudioClip Resampled(int outputRate) const { return AudioClip(_name, _source, _sourceRate, outputRate); }
    const std::vector<std::int16_t>& Variant(int index) const { return _variants[index]; }
    // Seconds at time scale 1.
    float Length() const;

    // The variant for `timeScale` (> 0): the nearest of kTimeScales, measured as a ratio.
    static int VariantFor(float timeScale);

private:
    std::string _name;
    std::vector<std::int16_t> _source;
    int _sourceRate;
    int _outputRate;
    std::array<std::vector<std::int16_t>, kVariantCount> _variants;
};

} // namespace Engine
