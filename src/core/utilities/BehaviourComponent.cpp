/*
 * Turns destruction into one guarded resource release.
 */
#include "core/utilities/BehaviourComponent.h"

namespace Core {

void BehaviourComponent::OnDestroy() {
    if (!_released) OnReleaseResources();
    // Set last: Released() is still false during OnReleaseResources.
    _released = true;
}

} // namespace Core
