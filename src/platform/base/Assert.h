#pragma once
// Programmer errors (a broken invariant, a wrong call order) stop the program with a message that
// names the operation. Bad data is reported through the data's own error paths, never through this.

namespace Engine {

[[noreturn]] void Fail(const char* message);

inline void Ensure(bool condition, const char* message) {
    if (!condition) [[unlikely]]
        Fail(message);
}

} // namespace Engine
