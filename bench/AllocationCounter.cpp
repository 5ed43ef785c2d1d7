/*
 * Replaces the global operator new and delete for the whole process. Each replaced new adds one to
 * a shared counter and takes its memory from malloc; the deletes free it and leave the count
 * alone, so callers compare two readings.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
std::uint64_t gAllocations = 0;
}

namespace Bench {
std::uint64_t AllocationCount() { return gAllocations; }
} // namespace Bench

void* operator new(std::size_t size) {
    ++gAllocations;
    // malloc(0) may return null, which would look like a failure here.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++gAllocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    ++gAllocations;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
