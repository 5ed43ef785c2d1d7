/*
 * Keeps the latest frame times in a fixed ring and derives a rate and percentiles from them on
 * demand. Add overwrites the oldest entry once the ring is full; the queries read the first _count
 * slots in storage order, since neither a sum nor a sort depends on age. The median and percentile
 * queries share _sorted as scratch space, so even const calls on one object must not overlap.
 */
#include "platform/gl/FrameTimes.h"

#include "platform/base/Assert.h"

#include <algorithm>
#include <cmath>

namespace Engine {

FrameTimes::FrameTimes(std::size_t window) : _ring(window, 0.0) {
    Ensure(window > 0, "FrameTimes(): the window must hold at least one frame");
}

void FrameTimes::Add(double seconds) {
    _ring[_next] = seconds;
    _next = (_next + 1) % _ring.size();
    _count = std::min(_count + 1, _ring.size());
}

void FrameTimes::Clear() {
    _next = 0;
    _count = 0;
}

double FrameTimes::FramesPerSecond() const {
    double total = 0.0;
    for (std::size_t i = 0; i < _count; ++i) total += _ring[i];
    // Frames over total time, not a mean of rates: 10 ms and 30 ms give 2 / 0.04 = 50 fps.
    return total > 0.0 ? static_cast<double>(_count) / total : 0.0;
}

double FrameTimes::MedianSeconds() const {
    if (_count == 0) return 0.0;
    _sorted.assign(_ring.begin(), _ring.begin() + static_cast<std::ptrdiff_t>(_count));
    std::sort(_sorted.begin(), _sorted.end());
    std::size_t mid = _count / 2;
    return _count % 2 ? _sorted[mid] : (_sorted[mid - 1] + _sorted[mid]) * 0.5;
}

double FrameTimes::Percentile99Seconds() const {
    return PercentileSeconds(99.0);
}

double FrameTimes::PercentileSeconds(double percent) const {
    Ensure(percent > 0.0 && percent <= 100.0,
           "FrameTimes::PercentileSeconds(): percent must lie in (0, 100]");
    if (_count == 0) return 0.0;
    _sorted.assign(_ring.begin(), _ring.begin() + static_cast<std::ptrdiff_t>(_count));
    std::sort(_sorted.begin(), _sorted.end());
    // With 240 frames, 99 percent gives ceil(237.6) = 238, hence index 237 of the sorted times.
    auto rank = static_cast<std::size_t>(std::ceil(percent / 100.0 * static_cast<double>(_count)));
    return _sorted[std::clamp<std::size_t>(rank, 1, _count) - 1];
}

} // namespace Engine
