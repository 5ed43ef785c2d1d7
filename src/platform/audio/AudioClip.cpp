/*
 * Loads 16-bit mono PCM sounds from WAVE files and resamples them to the output rate, once for
 * each entry of kTimeScales. Load() walks the file's chunks, checks them and hands the samples to
 * the constructor, which renders all variants up front. VariantFor() then picks the variant
 * closest to a given time scale, so no resampling is needed at that point.
 */
#include "platform/audio/AudioClip.h"

#include "platform/base/DataError.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace Engine {
namespace {

// Little-endian whatever the host's byte order or the pointer's alignment: 44 AC 00 00 (hex) gives
// 44100. Widening before the shift keeps the top byte out of the sign bit of an int.
std::uint32_t ReadU32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t ReadU16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// Linear interpolation from `rate` to `outputRate`, stretched by 1 / `scale`.
std::vector<std::int16_t> Render(const std::vector<std::int16_t>& in, int rate, int outputRate, float scale) {
    if (in.empty()) return {};
    // All three factors must be positive. With 22050 Hz in, 44100 Hz out and scale 1 the step is
    // 0.5, so 100 samples become 200; scale 0.5 makes it 0.25 and 400.
    const double step = static_cast<double>(rate) * scale / outputRate; // input samples per output sample
    const auto count = static_cast<std::size_t>(std::ceil(static_cast<double>(in.size()) / step));
    std::vector<std::int16_t> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double at = static_cast<double>(i) * step;
        const auto k = static_cast<std::size_t>(at);
        const double f = at - static_cast<double>(k);
        // Both indexes are clamped, so the tail repeats the last sample: {0, 100} at step 0.5
        // gives 0, 50, 100, 100.
        const double a = in[std::min(k, in.size() - 1)];
        const double b = in[std::min(k + 1, in.size() - 1)];
        out[i] = static_cast<std::int16_t>(std::lround(a + (b - a) * f));
    }
    return out;
}

} // namespace

AudioClip::AudioClip(std::string name, const std::vector<std::int16_t>& samples, int sampleRate,
                     int outputRate)
    : _name(std::move(name)), _source(samples), _sourceRate(sampleRate), _outputRate(outputRate) {
    // Each variant is rendered from the source samples and not from another variant, so rounding
    // does not add up.
    for (int v = 0; v < kVariantCount; ++v)
        _variants[v] = Render(samples, sampleRate, outputRate, kTimeScales[v]);
}

AudioClip AudioClip::Load(const std::filesystem::path& file, std::string name, int outputRate) {
    const std::string where = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(where + ": the sound file cannot be read");
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The length test comes first so the comparisons stay inside the buffer.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        throw DataError(where + ": not a RIFF WAVE file");

    int rate = 0;
    bool haveFormat = false;
    std::vector<std::int16_t> samples;
    bool haveData = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + at;
        const std::uint32_t size = ReadU32(chunk + 4);
        // The loop condition keeps this subtraction from wrapping, and comparing this way avoids
        // adding an untested size to the offset.
        if (size > bytes.size() - at - 8)
            throw DataError(where + ": chunk at byte " + std::to_string(at) + " runs past the end");
        const unsigned char* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) throw DataError(where + ": the fmt chunk is too short");
            const std::uint16_t format = ReadU16(body);
            const std::uint16_t channels = ReadU16(body + 2);
            const std::uint16_t bits = ReadU16(body + 14);
            rate = static_cast<int>(ReadU32(body + 4));
            // Format 1 is PCM. A rate too large for int turns negative in the cast and is refused
            // here too.
            if (format != 1 || channels != 1 || bits != 16 || rate <= 0)
                throw DataError(where + ": fmt chunk says format " + std::to_string(format) + ", " +
                                std::to_string(channels) + " channels, " + std::to_string(bits) +
                                " bits; a sound needs 16-bit PCM, mono");
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // An odd trailing byte is dropped, and a later data chunk replaces the samples of an
            // earlier one.
            samples.resize(size / 2);
            for (std::size_t i = 0; i < samples.size(); ++i)
                samples[i] = static_cast<std::int16_t>(ReadU16(body + 2 * i));
            haveData = true;
        }
        // Chunks are padded to an even length: a size of 5 advances 8 + 5 + 1 = 14 bytes. If the
        // last pad byte is absent, the loop simply ends.
        at += 8 + size + (size & 1u);
    }
    // Checked after the walk, so the two chunks may come in either order. An empty data chunk
    // passes and gives a clip of length 0.
    if (!haveFormat) throw DataError(where + ": no fmt chunk");
    if (!haveData) throw DataError(where + ": no data chunk");
    return AudioClip(std::move(name), samples, rate, outputRate);
}

float AudioClip::Length() const {
    // Seconds that variant 0 lasts: 88200 samples at 44100 Hz give 2.
    return static_cast<float>(_variants[0].size()) / static_cast<float>(_outputRate);
}

int AudioClip::VariantFor(float timeScale) {
    int best = 0;
    float bestDistance = 1e30f;
    for (int v = 0; v < kVariantCount; ++v) {
        // Distance is measured on ratios: 0.5 and 2 are equally far from 1. The floor keeps zero
        // and negative scales out of the logarithm, and on a tie the lower index wins.
        const float d = std::fabs(std::log(std::max(timeScale, 1e-4f) / kTimeScales[v]));
        if (d < bestDistance) {
            bestDistance = d;
            best = v;
        }
    }
    return best;
}

} // namespace Engine
