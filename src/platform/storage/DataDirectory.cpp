/*
 * Picks the data folder from the explicit argument, the environment or the home folder. Resolving
 * creates nothing on disk, so EnsureExists has to succeed before files can be written there.
 */
#include "platform/storage/DataDirectory.h"

#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace Engine {
namespace {

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') return home;
    // An unset or empty HOME falls back to the user's entry in the password database.
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return {};
}

} // namespace

DataDirectory::DataDirectory(std::filesystem::path path) : _path(std::move(path)) {}

std::filesystem::path DataDirectory::Resolve(std::string_view explicitDir) {
    std::error_code ec;
    if (!explicitDir.empty()) {
        std::filesystem::path path(explicitDir);
        std::filesystem::path absolute = std::filesystem::absolute(path, ec);
        // Normalising is textual: with /home/a as the working directory, "../b" becomes /home/b.
        return ec ? path : absolute.lexically_normal();
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/')
        return std::filesystem::path(xdg) / kAppFolder;
    std::filesystem::path home = HomeFolder();
    if (home.empty()) return std::filesystem::current_path(ec) / ".fogshot";
    return home / ".local" / "share" / kAppFolder;
}

bool DataDirectory::EnsureExists() const {
    std::error_code ec;
    std::filesystem::create_directories(_path, ec);
    // The answer comes from this check because create_directories also returns false when the
    // folder already existed.
    return std::filesystem::is_directory(_path, ec);
}

} // namespace Engine
