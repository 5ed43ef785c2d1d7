#pragma once
// The last few seconds of frame times, for the fps overlay and the benchmarks: frames per second
// over the window, the median and the 99th percentile (nearest rank) of the frame time.
#include <cstddef>
#include <vector>

namespace Engine {

class FrameTimes {
public:
    explicit FrameTimes(std::size_t window = 240);

    void Add(double seconds);
    void Clear();
    std::size_t Count() const { return _count; }
    double FramesPerSecond() const;
    double MedianSeconds() const;
    double Percentile99Seconds() const;
    // Any percentile in (0, 100], nearest rank; 0 when empty.
    double PercentileSeconds(double percent) const;

private:
    std::vector<double> _ring;
    std::size_t _next = 0;
    std::size_t _count = 0;
    mutable std::vector<double> _sorted;
};

} // namespace Engine
