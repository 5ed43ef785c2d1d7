#include "platform/physics/CharacterJoint.h"

#include "platform/physics/PhysicsInternals.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void CharacterJoint::SetSwingAxis(Vector3 local) {
    _swingAxis = local;
    SettingsChanged();
}

void CharacterJoint::SetTwistLimits(float low, float high) {
    _lowTwist = std::min(low, high);
    _highTwist = std::max(low, high);
    SettingsChanged();
}

void CharacterJoint::SetSwingLimits(float swing1, float swing2) {
    _swing1 = std::fabs(swing1);
    _swing2 = std::fabs(swing2);
    SettingsChanged();
}

void CharacterJoint::Build(PhysicsDetail::JointBuild& build) const {
    // Bullet's twist range is symmetric: turn frame A to the middle of ours.
    float middle = (_lowTwist + _highTwist) * 0.5f * kDeg2Rad;
    float span = (_highTwist - _lowTwist) * 0.5f * kDeg2Rad;
    btTransform frameA = build.frameA;
    frameA.setBasis(frameA.getBasis() * btMatrix3x3(btQuaternion(btVector3(1, 0, 0), middle)));
    auto cone = std::make_unique<btConeTwistConstraint>(*build.bodyA, *build.bodyB, frameA, build.frameB);
    // Bullet swings about the frame's z (swing 1) and y (swing 2); z is our swing axis.
    cone->setLimit(_swing1 * kDeg2Rad, _swing2 * kDeg2Rad, span);
    build.constraint = std::move(cone);
}

} // namespace Engine
