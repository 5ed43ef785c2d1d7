#include "game/app/Version.h"

// Written at build time by cmake/WriteVersion.cmake, into the build folder.
#include "FogshotVersion.h"

namespace Game {

std::string VersionText() {
    std::string text = FOGSHOT_VERSION;
    if (!std::string_view(FOGSHOT_REVISION).empty()) {
        text += " (git " FOGSHOT_REVISION;
        if (FOGSHOT_MODIFIED) text += ", modified";
        text += ")";
    }
    return text;
}

} // namespace Game
