#pragma once
// Small fixtures of the storage tests: a temporary folder removed at the end, and a capture of
// the run log.
#include "platform/log/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace StorageTest {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fogshot-storage-XXXXXX").string();
        char* made = mkdtemp(pattern.data());
        _path = made != nullptr ? std::filesystem::path(made) : std::filesystem::path(pattern);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

class LogCapture {
public:
    LogCapture() {
        _previous = Engine::Logger::SetCapture([this](Engine::LogLevel level, std::string_view message) {
            entries.emplace_back(level, message);
        });
    }
    ~LogCapture() { Engine::Logger::SetCapture(std::move(_previous)); }
    int Count(Engine::LogLevel level) const {
        int n = 0;
        for (const auto& entry : entries) n += entry.first == level ? 1 : 0;
        return n;
    }
    std::vector<std::pair<Engine::LogLevel, std::string>> entries;

private:
    Engine::Logger::Capture _previous;
};

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& path, const std::string& content) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

} // namespace StorageTest
