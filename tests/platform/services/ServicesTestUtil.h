#pragma once
// Fixtures of the service tests: a temporary folder, a log capture, an environment variable set
// for one scope, and the JSON lines of a spool.
#include "platform/log/Log.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace ServicesTest {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fogshot-services-XXXXXX").string();
        _path = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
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
    std::string All() const {
        std::string text;
        for (const auto& entry : entries) text += entry.second + "\n";
        return text;
    }
    std::vector<std::pair<Engine::LogLevel, std::string>> entries;

private:
    Engine::Logger::Capture _previous;
};

class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<nlohmann::json> ReadLines(const std::filesystem::path& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

} // namespace ServicesTest
