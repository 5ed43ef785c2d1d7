#pragma once
// What every fuzz target shares: the shipped assets folder, a quiet log, and the one rule of the
// targets. An input may be refused with the loader's own data error; anything else that leaves the
// loader (another exception, a crash, a sanitizer report, a hang) is a finding, so it is turned into
// an abort that libFuzzer records with the input.
#include "platform/log/Log.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <typeinfo>

namespace FuzzSupport {

inline std::filesystem::path AssetsRoot() {
    return FOGSHOT_FUZZ_ASSETS;
}

// The console stays free for the sanitizers' and libFuzzer's reports: no level reaches it.
inline void QuietLog() {
    Engine::Logger::SetConsoleLevel(
        static_cast<Engine::LogLevel>(static_cast<int>(Engine::LogLevel::Exception) + 1));
}

// Thrown instead of aborting for a finding the run was told to pass over.
struct KnownFinding {};

// FOGSHOT_FUZZ_KNOWN: texts separated by ';'. A finding whose message holds one of them is passed
// over, so that a long run can look past a class of fault that is being mended.
inline bool IsKnown(const std::string& what) {
    static const std::string known = [] {
        const char* value = std::getenv("FOGSHOT_FUZZ_KNOWN");
        return std::string(value ? value : "");
    }();
    for (std::size_t at = 0; at < known.size();) {
        std::size_t end = known.find(';', at);
        if (end == std::string::npos) end = known.size();
        if (end > at && what.find(known.substr(at, end - at)) != std::string::npos) return true;
        at = end + 1;
    }
    return false;
}

[[noreturn]] inline void Finding(const std::string& what) {
    if (IsKnown(what)) throw KnownFinding{};
    std::fprintf(stderr, "fuzz finding: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

// The body of LLVMFuzzerTestOneInput: 0, or -1 (kept out of the corpus) after a known finding.
template <class Body>
int Input(Body&& body) {
    try {
        body();
        return 0;
    } catch (const KnownFinding&) {
        return -1;
    }
}

// Runs `load`; the data errors in `Refusals...` are the loader's documented answer to bad input.
template <class... Refusals, class Load>
void Expect(const char* loader, Load&& load) {
    try {
        load();
    } catch (const KnownFinding&) {
        throw;
    } catch (const std::exception& e) {
        if ((... || (dynamic_cast<const Refusals*>(&e) != nullptr))) return;
        Finding(std::string(loader) + " let " + typeid(e).name() + " escape: " + e.what());
    } catch (...) {
        Finding(std::string(loader) + " let a non-standard exception escape");
    }
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace FuzzSupport
