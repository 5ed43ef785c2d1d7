/*
 * Calls the page's fogshotPersist hook in an Emscripten build, skipping it when the page defines
 * none.
 */
#include "platform/storage/BrowserFiles.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine::BrowserFiles {

void Persist() {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module["fogshotPersist"]) Module["fogshotPersist"]();
    });
#endif
}

} // namespace Engine::BrowserFiles
