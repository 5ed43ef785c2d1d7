#include "platform/physics/HingeJoint.h"

#include "platform/physics/PhysicsInternals.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void HingeJoint::SetLimits(float min, float max) {
    _min = std::min(min, max);
    _max = std::max(min, max);
    SettingsChanged();
}

void HingeJoint::SetUseLimits(bool use) {
    _useLimits = use;
    SettingsChanged();
}

void HingeJoint::Build(PhysicsDetail::JointBuild& build) const {
    // Bullet hinges about the frame's z; ours is its x.
    btMatrix3x3 zToX(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
    btTransform frameA(build.frameA.getBasis() * zToX, build.frameA.getOrigin());
    btTransform frameB(build.frameB.getBasis() * zToX, build.frameB.getOrigin());
    auto hinge = std::make_unique<btHingeConstraint>(*build.bodyA, *build.bodyB, frameA, frameB);
    // No bounce at the limits: Bullet's relaxation factor acts as restitution there.
    if (_useLimits) hinge->setLimit(_min * kDeg2Rad, _max * kDeg2Rad, 0.9f, 0.3f, 0.0f);
    build.constraint = std::move(hinge);
}

} // namespace Engine
