#include "combat/slowmo/SlowMoSkip.h"

#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "ui/InputManager.h"

namespace Game::Modules::SlowMoSkip {

namespace {
constexpr int kPrimaryButton = 0;
} // namespace

bool IsTapped(Managers::InputManager& input) {
    const Engine::Input* raw = Engine::Input::TryCurrent();
    const bool pressedDown = raw != nullptr && raw->GetMouseButtonDown(kPrimaryButton);
    if (!input.IsPressedTouch() && !pressedDown) return false;
    // Asked only on a press, through the event system's reused storage: the hold's per-frame test
    // allocates nothing.
    const Engine::EventSystem* events = Engine::EventSystem::TryCurrent();
    if (events == nullptr || raw == nullptr) return true;
    const Engine::Vector3 pointer = raw->MousePosition();
    return events->FindUnder<Engine::Canvas>({pointer.x, pointer.y}) == nullptr;
}

} // namespace Game::Modules::SlowMoSkip
