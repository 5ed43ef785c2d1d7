/*
 * Maps scene data onto the private fields of the physics components and registers each concrete
 * type under its scene name. Every Describe() lists field names, with a plain member pointer where
 * any value will do and a custom reader where the value needs checking or converting. Readers
 * write the fields directly instead of calling the setters, so loading a value sends no
 * ShapeChanged() or SettingsChanged(). Range and order checks come before the store they guard.
 * The field names are part of the scene format, so renaming one breaks existing scenes.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneValue.h"

#include <cmath>
#include <string>

namespace Engine {
namespace {

// Shared by drags, radii and heights. Zero is accepted, unlike for a mass.
float ReadNonNegative(const SceneValue& value) {
    float number = value.AsFloat();
    if (number < 0.0f) value.Fail("expected a number of at least 0");
    return number;
}

// 0, 1, 2 or "X", "Y", "Z".
int ReadAxis(const SceneValue& value) {
    // Names are case-sensitive, so \"y\" is refused, while \"Y\" and 1 both give 1. The result
    // indexes a vector's components in CapsuleCollider::ScaledShape(), which is why nothing
    // outside 0 to 2 may pass.
    if (value.IsString()) {
        std::string name = value.AsString();
        if (name == "X") return 0;
        if (name == "Y") return 1;
        if (name == "Z") return 2;
        value.Fail("expected an axis \"X\", \"Y\" or \"Z\"");
    }
    int axis = value.AsInt();
    if (axis < 0 || axis > 2) value.Fail("expected an axis 0, 1 or 2");
    return axis;
}

} // namespace

void Rigidbody::Describe(ComponentType<Rigidbody>& t) {
    t.Custom("Mass",
             [](Rigidbody& body, const SceneValue& value) {
                 float mass = value.AsFloat();
                 // Written as a negated comparison so that NaN is refused along with zero and
                 // negative numbers; mass <= 0 would let NaN through.
                 if (!(mass > 0.0f)) value.Fail("expected a mass above 0");
                 body._mass = mass;
             })
        .Custom("Drag", [](Rigidbody& body, const SceneValue& value) { body._drag = ReadNonNegative(value); })
        .Custom("AngularDrag",
                [](Rigidbody& body, const SceneValue& value) { body._angularDrag = ReadNonNegative(value); })
        .Custom("MaxAngularVelocity",
                [](Rigidbody& body, const SceneValue& value) {
                    body._maxAngularVelocity = ReadNonNegative(value);
                })
        .Field("UseGravity", &Rigidbody::_useGravity)
        .Field("IsKinematic", &Rigidbody::_isKinematic)
        .Custom("CenterOfMass", [](Rigidbody& body, const SceneValue& value) {
            body._centerOfMass = value.AsVector3();
            // The flag tells a given centre of (0, 0, 0) apart from a field that was left out.
            body._centerOfMassSet = true;
        });
}

void Collider::Describe(FieldList<Collider>& t) {
    // The derived colliders pull these two in through Inherit(), so a field added here appears in
    // box, sphere and capsule scenes at once.
    t.Field("Center", &Collider::_center).Field("IsTrigger", &Collider::_isTrigger);
}

void BoxCollider::Describe(ComponentType<BoxCollider>& t) {
    t.Inherit(&Collider::Describe).Custom("Size", [](BoxCollider& box, const SceneValue& value) {
        Vector3 size = value.AsVector3();
        // One negative edge fails the whole size, though SetSize() takes it and ScaledShape()
        // drops the sign. A zero edge passes and gives a flat box.
        if (size.x < 0 || size.y < 0 || size.z < 0) value.Fail("expected sizes of at least 0");
        box._size = size;
    });
}

void SphereCollider::Describe(ComponentType<SphereCollider>& t) {
    t.Inherit(&Collider::Describe).Custom("Radius", [](SphereCollider& sphere, const SceneValue& value) {
        sphere._radius = ReadNonNegative(value);
    });
}

void CapsuleCollider::Describe(ComponentType<CapsuleCollider>& t) {
    t.Inherit(&Collider::Describe)
        .Custom("Radius", [](CapsuleCollider& capsule,
                             const SceneValue& value) { capsule._radius = ReadNonNegative(value); })
        .Custom("Height", [](CapsuleCollider& capsule,
                             const SceneValue& value) { capsule._height = ReadNonNegative(value); })
        .Custom("Direction", [](CapsuleCollider& capsule, const SceneValue& value) {
            // Stored without going through SetDirection(), so ReadAxis() has to enforce the same 0
            // to 2 range as the setter's Ensure().
            capsule._direction = ReadAxis(value);
        });
}

void Joint::Describe(FieldList<Joint>& t) {
    t.Field("ConnectedBody", &Joint::_connectedBody)
        .Optional() // tied to the world
        .Field("Anchor", &Joint::_anchor)
        .Field("Axis", &Joint::_axis)
        .Field("EnableCollision", &Joint::_enableCollision);
}

void CharacterJoint::Describe(ComponentType<CharacterJoint>& t) {
    t.Inherit(&Joint::Describe)
        .Field("SwingAxis", &CharacterJoint::_swingAxis)
        .Custom("TwistLimits",
                [](CharacterJoint& joint, const SceneValue& value) {
                    if (!value.IsArray() || value.Size() != 2) value.Fail("expected [low, high] in degrees");
                    float low = value.At(0).AsFloat();
                    float high = value.At(1).AsFloat();
                    // Stricter than SetTwistLimits(), which swaps a reversed pair: [70, -20] is an
                    // error in a scene but becomes -20 to 70 in code. Equal limits pass. Build()
                    // relies on low not exceeding high, since half their difference is the twist
                    // span.
                    if (low > high) value.Fail("the low twist limit is above the high one");
                    joint._lowTwist = low;
                    joint._highTwist = high;
                })
        .Custom("SwingLimits", [](CharacterJoint& joint, const SceneValue& value) {
            if (!value.IsArray() || value.Size() != 2) value.Fail("expected [swing1, swing2] in degrees");
            // Signs are dropped just as in SetSwingLimits(), so [-30, 40] is stored as 30 and 40.
            joint._swing1 = std::fabs(value.At(0).AsFloat());
            joint._swing2 = std::fabs(value.At(1).AsFloat());
        });
}

void HingeJoint::Describe(ComponentType<HingeJoint>& t) {
    t.Inherit(&Joint::Describe)
        .Field("UseLimits", &HingeJoint::_useLimits)
        .Custom("Limits", [](HingeJoint& hinge, const SceneValue& value) {
            if (!value.IsArray() || value.Size() != 2) value.Fail("expected [min, max] in degrees");
            float min = value.At(0).AsFloat();
            float max = value.At(1).AsFloat();
            // As with the twist limits, a reversed pair is refused here, while SetLimits() would
            // reorder it.
            if (min > max) value.Fail("the minimum is above the maximum");
            hinge._min = min;
            hinge._max = max;
            // Giving limits also turns them on, so a scene needn't set UseLimits as well;
            // SetLimits() leaves the flag alone. If a scene has both fields, the one applied last
            // decides.
            hinge._useLimits = true;
        });
}

// Collider and Joint are absent because they are abstract; their fields reach the scene through
// the derived types. A new concrete collider or joint needs its own line here as well as a
// Describe().
void RegisterPhysicsComponents() {
    ComponentRegistry::Register<Rigidbody>("Rigidbody", &Rigidbody::Describe);
    ComponentRegistry::Register<BoxCollider>("BoxCollider", &BoxCollider::Describe);
    ComponentRegistry::Register<SphereCollider>("SphereCollider", &SphereCollider::Describe);
    ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider", &CapsuleCollider::Describe);
    ComponentRegistry::Register<CharacterJoint>("CharacterJoint", &CharacterJoint::Describe);
    ComponentRegistry::Register<HingeJoint>("HingeJoint", &HingeJoint::Describe);
}

} // namespace Engine
