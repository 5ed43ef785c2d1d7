#pragma once
// Where the player's files live: saved settings and the analytics spools. The runner resolves the
// folder once (an explicit --data-dir, else $XDG_DATA_HOME/fogshot, else ~/.local/share/fogshot)
// and makes it current for the run, so services find it without being handed paths.
#include "platform/base/Current.h"

#include <filesystem>
#include <string_view>

namespace Engine {

class DataDirectory {
public:
    static constexpr std::string_view kAppFolder = "fogshot";

    explicit DataDirectory(std::filesystem::path path);

    // `explicitDir` wins when not empty; a relative $XDG_DATA_HOME is ignored, as the XDG rules say.
    static std::filesystem::path Resolve(std::string_view explicitDir = {});

    static DataDirectory& Current() { return Engine::Current<DataDirectory>::Get(); }
    using Scope = Engine::Current<DataDirectory>::Scope;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path File(std::string_view name) const { return _path / name; }
    // Creates the folder (and its parents) when missing; false when that is not possible.
    bool EnsureExists() const;

private:
    std::filesystem::path _path;
};

} // namespace Engine
