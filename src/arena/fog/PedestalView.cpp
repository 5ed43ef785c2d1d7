/*
 * Gives the scene transform the viewing angle that the helicopter is placed by: SetPedestal fixes
 * place and yaw together, and Angles undoes the quarter turn left in the stored yaw.
 */
#include "arena/fog/PedestalView.h"

#include "platform/scene/Transform.h"

namespace Game {

PedestalView::PedestalView() {
    SetReceivesFrameCalls(false);
}

void PedestalView::Describe(Engine::ComponentType<PedestalView>&) {}

Engine::Vector3 PedestalView::Position() const {
    return GetTransform().Position();
}

void PedestalView::SetPosition(Engine::Vector3 position) {
    GetTransform().SetPosition(position);
}

float PedestalView::Angles() const {
    return GetTransform().EulerAngles().y + kAngleOffset;
}

void PedestalView::SetAngles(float value) {
    Engine::Vector3 euler = GetTransform().EulerAngles();
    euler.y -= value;
    GetTransform().SetEulerAngles(euler);
}

void PedestalView::SetPedestal(Engine::Vector3 playerPosition, Engine::Vector3 fogPosition) {
    SetPosition(playerPosition);
    // The position has to be set first, as the look-at starts from it. SetAngles then stores a
    // look-at yaw of 120 as 30, and Angles reads 120 again.
    GetTransform().LookAt(fogPosition);
    SetAngles(kAngleOffset);
}

} // namespace Game
