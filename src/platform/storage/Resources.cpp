/*
 * Finds the assets folder and maps a resource path to a file below it. Locate checks the path,
 * then walks it one folder at a time through FindEntry, which forgives differences in case, and
 * LoadText reads the file Locate returns. A failed lookup gives nullopt, with the reason in the
 * error string when the caller passed one.
 */
#include "platform/storage/Resources.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace Engine {
namespace {

std::string Lower(std::string_view text) {
    std::string result(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // non-ASCII bytes can be as plain char.
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// The entry of `folder` named `name`: exact, lower case, then any case.
std::optional<std::filesystem::path> FindEntry(const std::filesystem::path& folder, std::string_view name,
                                               bool wantDirectory) {
    std::error_code ec;
    // The kind is part of the match, so a folder never stands in for a file of the same name, nor
    // the reverse.
    auto fits = [&](const std::filesystem::path& p) {
        return wantDirectory ? std::filesystem::is_directory(p, ec) : std::filesystem::is_regular_file(p, ec);
    };
    std::filesystem::path exact = folder / std::string(name);
    if (fits(exact)) return exact;
    std::filesystem::path lower = folder / Lower(name);
    if (fits(lower)) return lower;
    std::string wanted = Lower(name);
    std::optional<std::filesystem::path> found;
    // Reached only when both direct lookups miss. A folder that cannot be opened sets `ec` and
    // gives an empty loop, hence no match.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::string entryName = entry.path().filename().string();
        if (Lower(entryName) != wanted || !fits(entry.path())) continue;
        // Sorted pick, so two entries differing only in case resolve the same way on every machine.
        if (!found || entryName < found->filename().string()) found = entry.path();
    }
    return found;
}

// Either slash separates and empty pieces are dropped: "Config//Parameter/" gives "Config" and
// "Parameter". The views point into `path`, whose text must outlive them.
std::vector<std::string_view> SplitSegments(std::string_view path) {
    std::vector<std::string_view> segments;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) segments.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return segments;
}

} // namespace

Resources::Resources(std::filesystem::path root) : _root(std::move(root)) {}

std::filesystem::path Resources::FindRoot(std::string_view explicitDir) {
    std::error_code ec;
    if (!explicitDir.empty()) return std::filesystem::absolute(std::filesystem::path(explicitDir), ec);
    if (const char* env = std::getenv("FOGSHOT_ASSETS"); env != nullptr && env[0] != '\0') return env;
    std::filesystem::path local = std::filesystem::current_path(ec) / "assets";
    if (std::filesystem::is_directory(local, ec)) return local;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // For /opt/game/bin/run this tries /opt/game/bin/assets, then /opt/game/assets, and so on.
        // The root is its own parent, so without the break below the climb would not end.
        for (std::filesystem::path folder = exe.parent_path(); !folder.empty();
             folder = folder.parent_path()) {
            if (std::filesystem::is_directory(folder / "assets", ec)) return folder / "assets";
            if (folder == folder.root_path()) break;
        }
    }
    // Nothing was found, so the missing ./assets is returned and later lookups name it in their
    // errors.
    return local;
}

std::optional<std::filesystem::path> Resources::Locate(std::string_view resourcePath,
                                                       std::string* error) const {
    auto fail = [&](std::string reason) -> std::optional<std::filesystem::path> {
        if (error != nullptr) *error = std::move(reason);
        return std::nullopt;
    };
    if (resourcePath.empty()) return fail("empty resource path");
    if (resourcePath.front() == '/' || resourcePath.front() == '\\' ||
        resourcePath.find(':') != std::string_view::npos)
        return fail("resource paths are relative to the assets folder");
    std::vector<std::string_view> segments = SplitSegments(resourcePath);
    for (std::string_view segment : segments)
        if (segment == ".." || segment == ".")
            return fail("resource paths may not contain '.' or '..' segments");
    if (segments.empty()) return fail("empty resource path");

    std::filesystem::path folder = _root;
    // Every segment but the last must be a folder: "Config/Parameter" makes one pass here and
    // leaves "Parameter" for the file lookup.
    for (size_t i = 0; i + 1 < segments.size(); ++i) {
        std::optional<std::filesystem::path> next = FindEntry(folder, segments[i], true);
        if (!next) return fail("not found under " + _root.string());
        folder = *next;
    }
    std::string name(segments.back());
    // Each name goes through all case variants before the next extension, so a file "parameter"
    // wins over "Parameter.json".
    for (const char* extension : {"", ".json", ".txt"}) {
        if (auto file = FindEntry(folder, name + extension, false)) return file;
    }
    return fail("not found under " + _root.string() + " (tried " + name + ", " + name + ".json, " + name +
                ".txt)");
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath, std::string* error) const {
    std::optional<std::filesystem::path> file = Locate(resourcePath, error);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        if (error != nullptr) *error = "cannot read " + file->string();
        return std::nullopt;
    }
    std::ostringstream text;
    // Inserting an empty file sets only the failbit of `text`; str() still gives an empty string,
    // so the load succeeds.
    text << in.rdbuf();
    return text.str();
}

} // namespace Engine
