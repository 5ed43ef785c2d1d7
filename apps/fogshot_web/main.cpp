// fogshot in a browser page: the page's start-up script has mounted the saved data (IndexedDB) at
// /data and the packed assets are at /assets. main() starts the game and returns; the browser then
// runs its frames. "?fps" in the page's address shows the frame-rate overlay.
#include "game/app/LaunchOptions.h"

#include <emscripten.h>

int main() {
    Game::LaunchOptions options;
    options.dataDir = "/data";
    options.assetsDir = "/assets";
    // The browser's console is the developer's view, not a player's terminal: the whole run log.
    options.verbosity = Game::Verbosity::Verbose;
    options.showFps = EM_ASM_INT({ return new URLSearchParams(location.search).has("fps") ? 1 : 0; }) != 0;
    int code = Game::RunGame(options);
    if (code != 0) {
        EM_ASM(
            {
                if (Module["fogshotStopped"])
                    Module["fogshotStopped"]("The game could not start (code " + $0 + "); the console says why.");
            },
            code);
    }
    return code;
}
