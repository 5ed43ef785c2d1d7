#pragma once
// A ball joint with a twist about Axis() and a swing cone about SwingAxis() and the axis
// perpendicular to both: the joint rag-doll limbs hang from. Limits are in degrees.
#include "platform/physics/Joint.h"

namespace Engine {

class CharacterJoint final : public Joint {
public:
    CharacterJoint() = default;
    CharacterJoint(const CharacterJoint& other) = default;

    static void Describe(ComponentType<CharacterJoint>& t);

    Vector3 SwingAxis() const { return _swingAxis; }
    void SetSwingAxis(Vector3 local);
    float LowTwistLimit() const { return _lowTwist; }
    float HighTwistLimit() const { return _highTwist; }
    void SetTwistLimits(float low, float high);
    float Swing1Limit() const { return _swing1; }
    float Swing2Limit() const { return _swing2; }
    // swing1 turns about SwingAxis(), swing2 about the axis perpendicular to it and to Axis().
    void SetSwingLimits(float swing1, float swing2);

protected:
    Vector3 SecondaryAxis() const override { return _swingAxis; }
    void Build(PhysicsDetail::JointBuild& build) const override;

private:
    Vector3 _swingAxis = Vector3::Up();
    float _lowTwist = -20.0f;
    float _highTwist = 70.0f;
    float _swing1 = 40.0f;
    float _swing2 = 40.0f;
};

} // namespace Engine
