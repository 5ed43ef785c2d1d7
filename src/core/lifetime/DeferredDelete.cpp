/*
 * Holds parked objects and destroys them in the order they were parked, in rounds until none is
 * left.
 */
#include "core/lifetime/DeferredDelete.h"

namespace Game::Core {

DeferredDelete::DeferredDelete() = default;

DeferredDelete::~DeferredDelete() {
    Flush();
}

DeferredDelete& DeferredDelete::Current() {
    if (DeferredDelete* scoped = Engine::Current<DeferredDelete>::TryGet()) return *scoped;
    static DeferredDelete process;
    return process;
}

void DeferredDelete::Flush() {
    while (!_parked.empty()) {
        // Destructors may park more objects; the swap sends those to the other vector, not the one
        // being walked.
        _freeing.swap(_parked);
        for (const Parked& p : _freeing) p.destroy(p.object);
        _freeing.clear();
    }
}

} // namespace Game::Core
