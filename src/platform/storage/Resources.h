#pragma once
// Text resources shipped with the game, asked for by a path without extension the way the game
// names them: "Config/Parameter" is <assets>/config/Parameter.json. Folder names match whatever
// their case on disk (exact first, then lower case, then any case); the file is tried as given,
// then with .json and .txt. Paths are relative and stay inside the assets folder: absolute paths
// and ".." segments are refused.
#include "platform/base/Current.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Resources {
public:
    explicit Resources(std::filesystem::path root);

    // The assets folder of a run: `explicitDir` (--assets) when given, else $FOGSHOT_ASSETS, else
    // ./assets, else the first "assets" folder found from the executable's folder upwards.
    static std::filesystem::path FindRoot(std::string_view explicitDir = {});

    static Resources& Current() { return Engine::Current<Resources>::Get(); }
    using Scope = Engine::Current<Resources>::Scope;

    const std::filesystem::path& Root() const { return _root; }

    // The file behind `resourcePath`, or nullopt with the reason in `error`.
    std::optional<std::filesystem::path> Locate(std::string_view resourcePath,
                                                std::string* error = nullptr) const;
    // The whole text of the resource, or nullopt with the reason in `error`.
    std::optional<std::string> LoadText(std::string_view resourcePath, std::string* error = nullptr) const;

private:
    std::filesystem::path _root;
};

} // namespace Engine
