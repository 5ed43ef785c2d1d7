#pragma once
// A character in the scene: the rig with its animation controller, hit colliders, rag-doll bodies,
// appearance changers and props (money bag, parachute, the weapon in its hand). Everything marked
// scene is set on the character template and only read here; the unit's controller drives the view
// through these operations.
//
// The rag-doll bodies are kinematic while the unit lives, so the animation moves them; switching
// them dynamic (SetPhysicRigidBodies(true), with the animator off) lets the body fall.
#include "arena/units/AnimationType.h"
#include "arena/units/UnitModel.h"
#include "arena/units/UnitPartType.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Component.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {
class Animator;
class Collider;
class Rigidbody;
class SkinnedMeshRenderer;
class SphereCollider;
struct AnimatorStateInfo;
} // namespace Engine

namespace Game {

class AccessoriesElementChanger;
class BodyElementChanger;
class FaceElementChanger;
class HairElementChanger;
class ItemElementChanger;
class LegsElementChanger;
class WeaponView;

class UnitView final : public Engine::Component {
public:
    // Collider sizes as the unit started, to scale hit zones from and to restore.
    struct StartCollider {
        std::vector<Engine::Vector3> boxColliderVector3s; // one per box, in collider order
        std::vector<float> capsuleHeights;                // one per capsule, in collider order
        std::vector<float> capsuleRadius;
        float headRadius = 0.0f;
    };

    static constexpr float kAnimationTransition = 0.1f;
    // Transition of PlayAnimation(type), a fraction of the length of the state being left.
    static constexpr std::array<float, kAnimationTypeCount> kCrossFadeFactor{
        0.1f,  1.0f,  0.55f,  0.2f,   1.0f, 0.1f,  1.5f, 1.44f, 38.3f, 3.75f, 10.25f,
        5.91f, 5.15f, 0.0f,   0.0f,   0.0f, 3.33f, 7.5f, 2.15f, 0.0f,  2.0f,  3.16f,
        0.2f,  0.01f, 0.417f, 0.833f, 0.1f, 0.1f,  1.0f, 0.2f,  0.5f,  0.1f,  0.0f};

    UnitView() = default;
    UnitView(const UnitView& other);
    static void Describe(Engine::ComponentType<UnitView>& t);

    void Start() override;
    void OnEnable() override;

    Engine::Vector3 Position() const;

    // Appearance.
    const UnitModel& Model() const { return _model; }
    void SetModel(UnitModel model);
    // Each changer shows its element: hair, face, body, accessories, legs, then the held item.
    void SetAppearance();
    // Skin colour on the body, face and legs.
    void SetColorUnit(Engine::Color color);
    // Sniper or bazooka in hand (element 3 or 4); other types only apply the appearance again.
    void ChangeWeapon(WeaponType type);
    int GetMaxItemCount() const;
    WeaponView* Weapon() const { return _weapon; }

    // Props.
    void SetBag(bool visible);
    Engine::Vector3 BagPosition() const;
    bool Parachute() const;
    void SetParachute(bool visible);
    // The current state's type name, for inspection; empty for none.
    void SetCurrentState(std::string_view typeName) { _currentState = typeName; }
    const std::string& CurrentState() const { return _currentState; }
    // Helmet place, then body-armour place.
    std::pair<Engine::Transform*, Engine::Transform*> GetArmorPlace() const {
        return {_placeForHelmet, _placeForBodyArmor};
    }

    // Hit zones.
    void SetActiveColliders(bool active);
    UnitPartType GetHitPart(const Engine::Collider* collider) const;
    // The body collider nearest to `position`; the head without body colliders.
    Engine::Collider* GetColliderPartInAllColliders(Engine::Vector3 position) const;
    // The centre of the head's hit sphere.
    Engine::Vector3 GetHeadPosition() const;
    // Hit zones `multiply` times their start sizes; SetStartCollider restores them exactly.
    void SetUnitSizeCollider(float multiply);
    void SetStartCollider();
    const StartCollider& StartColliders() const { return _startCollider; }

    // Rag-doll.
    bool GetPhysicRigidBodies() const;
    void SetPhysicRigidBodies(bool value);
    float GetRigidBodySpeed() const;
    void SetImpulse(Engine::Vector3 impulse);
    // Bodies at rest and every part back in the pose recorded at start.
    void SetStartPose();

    // Every renderer and trail of the unit drawn clear of the fog (a parachutist far outside the
    // ring), or back in it.
    void SetDrawnAboveFog(bool above);

    // The unit's object, its weapon and every descendant go to the layer `name`.
    void SetLayer(std::string_view name);

    // Animation.
    void PlayAnimation(AnimationType type);
    void PlayAnimation(AnimationType type, float transition);
    // Called on every state the controller enters: the last animation asked for wins.
    void AnimationEnter(const Engine::AnimatorStateInfo& info);
    AnimationType CurrentAnimation() const { return _animationType; }
    void SetAnimatorSpeed(float speed);
    // The phase of the current state's cycle, in [0, 1).
    float GetCurrentAnimationLength() const;
    void SetActiveAnimator(bool active);
    void AnimatorForceUpdater();

    // Scene references, read-only.
    Engine::SphereCollider* HeadCollider() const { return _headCollider; }
    const std::vector<Engine::Collider*>& BodyColliders() const { return _bodyColliders; }
    const std::vector<Engine::Rigidbody*>& Rigidbodies() const { return _rigidbodies; }
    Engine::Animator* Animator() const { return _animator; }
    const std::vector<Engine::SkinnedMeshRenderer*>& MeshRenderers() const { return _meshRenderers; }
    Engine::GameObject* BagObject() const { return _bag; }
    Engine::GameObject* ParachuteObject() const { return _parachute; }
    HairElementChanger* Hair() const { return _hairElementChanger; }
    FaceElementChanger* Face() const { return _faceElementChanger; }
    BodyElementChanger* Body() const { return _bodyElementChanger; }
    AccessoriesElementChanger* Accessories() const { return _accessoriesElementChanger; }
    LegsElementChanger* Legs() const { return _legsElementChanger; }
    ItemElementChanger* Item() const { return _itemElementChanger; }
    const std::vector<Engine::GameObject*>& AllPartsUnit() const { return _allPartsUnit; }

private:
    void RecordStartPose();
    void RecordColliders();
    void ApplyColliderScale(float multiply);

    UnitModel _model;
    Engine::SphereCollider* _headCollider = nullptr;
    std::vector<Engine::Collider*> _bodyColliders;
    std::vector<Engine::Rigidbody*> _rigidbodies;
    Engine::Animator* _animator = nullptr;
    std::vector<Engine::SkinnedMeshRenderer*> _meshRenderers;
    Engine::GameObject* _bag = nullptr;
    Engine::GameObject* _parachute = nullptr;
    FaceElementChanger* _faceElementChanger = nullptr;
    BodyElementChanger* _bodyElementChanger = nullptr;
    AccessoriesElementChanger* _accessoriesElementChanger = nullptr;
    HairElementChanger* _hairElementChanger = nullptr;
    LegsElementChanger* _legsElementChanger = nullptr;
    ItemElementChanger* _itemElementChanger = nullptr;
    std::string _currentState;
    std::vector<Engine::GameObject*> _allPartsUnit;
    std::vector<Engine::Vector3> _startPoseVector3;
    std::vector<Engine::Quaternion> _startRotation;
    Engine::Transform* _placeForHelmet = nullptr;
    Engine::Transform* _placeForBodyArmor = nullptr;
    WeaponView* _weapon = nullptr;
    AnimationType _animationType = AnimationType::Idle;
    StartCollider _startCollider;
    bool _poseRecorded = false;
    bool _collidersRecorded = false;
};

} // namespace Game
