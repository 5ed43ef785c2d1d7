#pragma once
// A hinge about Axis() through the anchor, optionally limited to an angle range in degrees measured
// from the rest pose.
#include "platform/physics/Joint.h"

namespace Engine {

class HingeJoint final : public Joint {
public:
    HingeJoint() = default;
    HingeJoint(const HingeJoint& other) = default;

    static void Describe(ComponentType<HingeJoint>& t);

    bool UseLimits() const { return _useLimits; }
    float MinLimit() const { return _min; }
    float MaxLimit() const { return _max; }
    void SetLimits(float min, float max);
    void SetUseLimits(bool use);

protected:
    void Build(PhysicsDetail::JointBuild& build) const override;

private:
    bool _useLimits = false;
    float _min = 0.0f;
    float _max = 0.0f;
};

} // namespace Engine
