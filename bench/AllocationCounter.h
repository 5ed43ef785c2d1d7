#pragma once
// Counts heap allocations made through operator new, so a benchmark can report allocations per
// frame. The hook is process-wide and lives in AllocationCounter.cpp.
#include <cstdint>

namespace Bench {

std::uint64_t AllocationCount();

// Allocations made between construction and Count().
class AllocationScope {
public:
    AllocationScope() : _start(AllocationCount()) {}
    std::uint64_t Count() const { return AllocationCount() - _start; }

private:
    std::uint64_t _start;
};

} // namespace Bench
