/*
 * Claims the shared instance when free; only its holder releases it.
 */
#include "combat/appearance/Actions.h"

namespace Game {

void Actions::Start() {
    if (!_instance) _instance = this;
}

void Actions::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

} // namespace Game
