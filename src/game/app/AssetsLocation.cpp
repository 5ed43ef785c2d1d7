/*
 * Picks the assets folder from an ordered list of candidates and finds the path of the running
 * program. A folder named outright is taken without looking inside, so a mistyped one is not
 * silently replaced by another place.
 */
#include "game/app/AssetsLocation.h"

#include "platform/base/DataError.h"

#include <fmt/format.h>

#include <system_error>
#include <vector>

namespace Game {
namespace {

constexpr const char* kMainSceneFile = "scenes/Main.json";

// The error_code overload makes an unreadable or missing folder count as a plain no instead of
// throwing.
bool HoldsTheGame(const std::filesystem::path& folder) {
    std::error_code ec;
    return !folder.empty() && std::filesystem::is_regular_file(folder / kMainSceneFile, ec);
}

std::filesystem::path Absolute(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.lexically_normal();
}

} // namespace

std::filesystem::path FindAssets(const AssetsSearch& search) {
    if (!search.explicitDir.empty()) return Absolute(search.explicitDir);
    if (!search.environmentDir.empty()) return Absolute(search.environmentDir);

    std::vector<std::filesystem::path> places;
    // With the program at /usr/bin/fogshot and "../share/fogshot/assets" as the installed path,
    // this gives /usr/share/fogshot/assets.
    if (!search.executable.empty() && !search.installed.empty())
        places.push_back((search.executable.parent_path() / search.installed).lexically_normal());
    if (!search.buildTree.empty()) places.push_back(search.buildTree.lexically_normal());
    std::string looked;
    for (const std::filesystem::path& place : places) {
        if (HoldsTheGame(place)) return place;
        // Rejected places are collected for the error text, separated by commas.
        looked += (looked.empty() ? "" : ", ") + place.string();
    }
    throw Engine::DataError(fmt::format(
        "No assets found: {} is in none of [{}]; name the folder with --assets", kMainSceneFile, looked));
}

std::filesystem::path RunningExecutable() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe;
}

} // namespace Game
