/*
 * Each class here changes something outside itself in its constructor (a folder on disk, the
 * logger's capture, the process environment) and undoes it in its destructor, so a test cleans up
 * even when an assertion returns early. The log capture and the environment variable put back the
 * value they found, so nested ones must end in reverse order, as local variables do.
 */
#pragma once
// Small fixtures shared by the test executables: a temporary folder removed at the end, a capture
// of the run log, an environment variable set for one scope, and whole-file reads and writes.
#include "platform/log/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fogshot-test-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in the buffer itself, so it needs a writable
        // string.
        char* made = mkdtemp(pattern.data());
        _path = made != nullptr ? std::filesystem::path(made) : std::filesystem::path(pattern);
    }
    ~TempDir() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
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
        // The callback holds this object's address, so the capture must stay where it was built;
        // copying is deleted for that reason.
        _previous = Engine::Logger::SetCapture([this](Engine::LogLevel level, std::string_view message) {
            entries.emplace_back(level, message);
        });
    }
    ~LogCapture() { Engine::Logger::SetCapture(std::move(_previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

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

// Sets (or, with nullopt, removes) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : _name(name) {
        // The old value is copied before setenv or unsetenv can invalidate getenv's pointer. An
        // empty optional means the variable was unset, which differs from set but empty.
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
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the scope; a string literal does.
    const char* _name;
    std::optional<std::string> _old;
};

inline std::string ReadFile(const std::filesystem::path& path) {
    // A file that cannot be opened reads as an empty string, with no error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& path, const std::string& content) {
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the content can be read back at
    // once.
    std::ofstream(path, std::ios::binary) << content;
}

} // namespace TestSupport
