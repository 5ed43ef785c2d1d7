/*
 * Turns the unit controller's orders into changes on the character's rig: looks, props, hit zones,
 * rag-doll bodies and animation. SetModel passes the record's slots to the element changers, shows
 * them and tints the skin, and SetAppearance refreshes the weapon pointer that SetLayer uses.
 * Start sizes and the start pose are recorded once, in Start or on the first call that needs them,
 * and later scaling and pose resets work from those records. The last animation asked for is
 * remembered, so that AnimationEnter can steer the animator back to it.
 */
#include "arena/units/UnitView.h"

#include "combat/appearance/AccessoriesElementChanger.h"
#include "combat/appearance/BodyElementChanger.h"
#include "combat/appearance/FaceElementChanger.h"
#include "combat/appearance/HairElementChanger.h"
#include "combat/appearance/ItemElementChanger.h"
#include "combat/appearance/LegsElementChanger.h"
#include "combat/weapons/WeaponView.h"
#include "core/utilities/MathUtil.h"
#include "platform/animation/Animator.h"
#include "platform/base/Assert.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Transform.h"

#include <cmath>
#include <limits>

namespace Game {

// A copy starts with a record of its own and nothing shown or recorded yet.
UnitView::UnitView(const UnitView& other)
    : Engine::Component(other), _headCollider(other._headCollider), _bodyColliders(other._bodyColliders),
      _rigidbodies(other._rigidbodies), _animator(other._animator), _meshRenderers(other._meshRenderers),
      _bag(other._bag), _parachute(other._parachute), _faceElementChanger(other._faceElementChanger),
      _bodyElementChanger(other._bodyElementChanger),
      _accessoriesElementChanger(other._accessoriesElementChanger),
      _hairElementChanger(other._hairElementChanger), _legsElementChanger(other._legsElementChanger),
      _itemElementChanger(other._itemElementChanger), _allPartsUnit(other._allPartsUnit),
      _placeForHelmet(other._placeForHelmet), _placeForBodyArmor(other._placeForBodyArmor),
      _animationType(other._animationType) {}

// These are the references that the copy constructor carries over by hand. A field added here has
// to be added there too, or a copied unit starts with it null or empty.
void UnitView::Describe(Engine::ComponentType<UnitView>& t) {
    t.Field("HeadCollider", &UnitView::_headCollider)
        .Field("BodyColliders", &UnitView::_bodyColliders)
        .Field("Rigidbodies", &UnitView::_rigidbodies)
        .Field("Animator", &UnitView::_animator)
        .Field("MeshRenderers", &UnitView::_meshRenderers)
        .Field("Bag", &UnitView::_bag)
        .Field("Parachute", &UnitView::_parachute)
        .Field("FaceElementChanger", &UnitView::_faceElementChanger)
        .Field("BodyElementChanger", &UnitView::_bodyElementChanger)
        .Field("AccessoriesElementChanger", &UnitView::_accessoriesElementChanger)
        .Field("HairElementChanger", &UnitView::_hairElementChanger)
        .Field("LegsElementChanger", &UnitView::_legsElementChanger)
        .Field("ItemElementChanger", &UnitView::_itemElementChanger)
        .Field("AllPartsUnit", &UnitView::_allPartsUnit)
        .Field("PlaceForHelmet", &UnitView::_placeForHelmet)
        .Field("PlaceForBodyArmor", &UnitView::_placeForBodyArmor);
}

// The factory may scale the hit zones before the first frame of a fresh copy: what was recorded
// then stays, so the recorded sizes are always the template's.
void UnitView::Start() {
    if (!_poseRecorded) RecordStartPose();
    if (!_collidersRecorded) RecordColliders();
}

void UnitView::OnEnable() {
    AnimatorForceUpdater();
}

Engine::Vector3 UnitView::Position() const {
    return GetTransform().Position();
}

// ---- Appearance ----

void UnitView::SetModel(UnitModel model) {
    // The view now shares the caller's array. A later write to a slot changes this record, but the
    // changers received their indices here, so the look stays as it is until SetModel runs again.
    _model = std::move(model);
    _bodyElementChanger->SetElementIndex(_model[UnitAppearance::Body]);
    _accessoriesElementChanger->SetElementIndex(_model[UnitAppearance::Accessories]);
    _hairElementChanger->SetElementIndex(_model[UnitAppearance::Hair]);
    _legsElementChanger->SetElementIndex(_model[UnitAppearance::Legs]);
    _itemElementChanger->SetElementIndex(_model[UnitAppearance::Item]);
    _faceElementChanger->SetElementIndex(_model[UnitAppearance::Face]);
    SetAppearance();
    // The colour comes after SetAppearance, so it is applied to the elements just shown and not to
    // the ones they replaced.
    SetColorUnit(::Utilities::MathUtil::IntToColor(_model[UnitAppearance::Color]));
}

void UnitView::SetAppearance() {
    Engine::Ensure(_hairElementChanger && _faceElementChanger && _bodyElementChanger &&
                       _accessoriesElementChanger && _legsElementChanger && _itemElementChanger,
                   "UnitView::SetAppearance(): the character lacks an appearance changer");
    _hairElementChanger->ChangeElement();
    _faceElementChanger->ChangeElement();
    _bodyElementChanger->ChangeElement();
    _accessoriesElementChanger->ChangeElement();
    _legsElementChanger->ChangeElement();
    _itemElementChanger->ChangeElement();
    // Read after ChangeElement, so that the pointer belongs to the item now shown. Read earlier,
    // it would still be the previous element's weapon.
    _weapon = _itemElementChanger->GetWeapon();
}

void UnitView::SetColorUnit(Engine::Color color) {
    _bodyElementChanger->SetSkinColour(color);
    _faceElementChanger->SetSkinColour(color);
    _legsElementChanger->SetSkinColour(color);
}

void UnitView::ChangeWeapon(WeaponType type) {
    // Only the changer gets the new index. The record's Item slot is not written here, so
    // Model().WeaponType() keeps its old answer until the record is updated, and a SetModel with
    // the old record brings the old weapon back.
    if (type == WeaponType::Sniper || type == WeaponType::Bazooka)
        _itemElementChanger->SetElementIndex(static_cast<int>(type));
    SetAppearance();
}

// The highest weapon element: every weapon template but none past the last.
int UnitView::GetMaxItemCount() const {
    return _itemElementChanger->GetCountWeapon();
}

// ---- Props ----

void UnitView::SetBag(bool visible) {
    // A template may come without a bag or a parachute; the calls for a missing prop then do
    // nothing.
    if (_bag) _bag->SetActive(visible);
}

Engine::Vector3 UnitView::BagPosition() const {
    // Without a bag the unit's own position is returned, so callers get a usable point in either
    // case.
    return _bag ? _bag->GetTransform().Position() : Position();
}

bool UnitView::Parachute() const {
    // Asks about the whole hierarchy, so a parachute switched on under an inactive unit still
    // counts as not open.
    return _parachute && _parachute->ActiveInHierarchy();
}

void UnitView::SetParachute(bool visible) {
    if (_parachute) _parachute->SetActive(visible);
}

// ---- Hit zones ----

void UnitView::SetActiveColliders(bool active) {
    // Empty entries in the list are skipped, and the head is switched separately because it has
    // its own field.
    for (Engine::Collider* collider : _bodyColliders)
        if (collider) collider->SetEnabled(active);
    if (_headCollider) _headCollider->SetEnabled(active);
}

// Compares by identity with this unit's own colliders. Null or another unit's collider gives None,
// and the head is tested first, so a collider that is also in the body list counts as Head.
UnitPartType UnitView::GetHitPart(const Engine::Collider* collider) const {
    if (!collider) return UnitPartType::None;
    if (collider == _headCollider) return UnitPartType::Head;
    for (const Engine::Collider* body : _bodyColliders)
        if (body == collider) return UnitPartType::Body;
    return UnitPartType::None;
}

Engine::Collider* UnitView::GetColliderPartInAllColliders(Engine::Vector3 position) const {
    Engine::Collider* nearest = nullptr;
    // Starting from infinity lets the first collider at a finite distance win. The comparison is
    // strict, so on a tie the earlier one stays: distances 0.4, 0.1 and 0.1 choose the second
    // collider.
    float best = std::numeric_limits<float>::infinity();
    for (Engine::Collider* collider : _bodyColliders) {
        if (!collider) continue;
        float distance = Engine::Vector3::Distance(position, collider->ClosestPoint(position));
        if (distance < best) {
            best = distance;
            nearest = collider;
        }
    }
    // The head can be unset as well, so the result is null for a unit with no colliders at all.
    return nearest ? nearest : _headCollider;
}

Engine::Vector3 UnitView::GetHeadPosition() const {
    return _headCollider ? _headCollider->WorldCenter() : Position();
}

void UnitView::RecordColliders() {
    // Starts from an empty record, so recording again replaces the old sizes instead of appending
    // to them.
    _startCollider = {};
    for (Engine::Collider* collider : _bodyColliders) {
        // Sizes are stored per kind and not per collider: the list box, capsule, box gives two box
        // entries and one capsule entry. A null entry fails both casts and takes no place in
        // either list.
        if (auto* box = dynamic_cast<Engine::BoxCollider*>(collider)) {
            _startCollider.boxColliderVector3s.push_back(box->Size());
        } else if (auto* capsule = dynamic_cast<Engine::CapsuleCollider*>(collider)) {
            _startCollider.capsuleHeights.push_back(capsule->Height());
            _startCollider.capsuleRadius.push_back(capsule->Radius());
        }
    }
    _startCollider.headRadius = _headCollider ? _headCollider->Radius() : 0.0f;
    _collidersRecorded = true;
}

// Each box and capsule gets its own recorded size back, matched by its place among its kind.
void UnitView::ApplyColliderScale(float multiply) {
    // Sizes have to be recorded before the first change; with an empty record the body colliders
    // would be passed over and the head radius set to 0. Scaling starts from the record each time
    // and does not add up: a height of 2.0 scaled by 1.5 becomes 3.0, and a following call with
    // 1.2 gives 2.4, not 3.6.
    if (!_collidersRecorded) RecordColliders();
    std::size_t box = 0;
    std::size_t capsule = 0;
    for (Engine::Collider* collider : _bodyColliders) {
        if (auto* b = dynamic_cast<Engine::BoxCollider*>(collider)) {
            if (box < _startCollider.boxColliderVector3s.size())
                b->SetSize(_startCollider.boxColliderVector3s[box] * multiply);
            // Counts each box, even one without a recorded size, so the index keeps step with the
            // order used in RecordColliders.
            ++box;
        } else if (auto* c = dynamic_cast<Engine::CapsuleCollider*>(collider)) {
            if (capsule < _startCollider.capsuleHeights.size()) {
                c->SetHeight(_startCollider.capsuleHeights[capsule] * multiply);
                c->SetRadius(_startCollider.capsuleRadius[capsule] * multiply);
            }
            ++capsule;
        }
    }
    if (_headCollider) _headCollider->SetRadius(_startCollider.headRadius * multiply);
}

void UnitView::SetUnitSizeCollider(float multiply) {
    ApplyColliderScale(multiply);
}

void UnitView::SetStartCollider() {
    // If nothing was recorded yet, this records the present sizes and writes them back unchanged.
    ApplyColliderScale(1.0f);
}

// ---- Rag-doll ----

bool UnitView::GetPhysicRigidBodies() const {
    // The first body answers for the whole rag-doll, since SetPhysicRigidBodies switches them
    // together. Without a first body the answer is false.
    return !_rigidbodies.empty() && _rigidbodies[0] && !_rigidbodies[0]->IsKinematic();
}

void UnitView::SetPhysicRigidBodies(bool value) {
    // The flag is inverted: true means that physics moves the bodies, so they stop being
    // kinematic.
    for (Engine::Rigidbody* body : _rigidbodies)
        if (body) body->SetIsKinematic(!value);
}

float UnitView::GetRigidBodySpeed() const {
    // Only the first body is measured, and a unit without one reports 0, as if at rest.
    return !_rigidbodies.empty() && _rigidbodies[0] ? _rigidbodies[0]->Velocity().Magnitude() : 0.0f;
}

void UnitView::SetImpulse(Engine::Vector3 impulse) {
    // Each body receives the full impulse, not a share of it: ten bodies given 5 take up 50 in
    // total.
    for (Engine::Rigidbody* body : _rigidbodies)
        if (body) body->AddForce(impulse, Engine::ForceMode::Impulse);
}

void UnitView::RecordStartPose() {
    _startPoseVector3.clear();
    _startRotation.clear();
    for (Engine::GameObject* part : _allPartsUnit) {
        // A missing part still gets a placeholder, so index i means the same part in _allPartsUnit
        // and in both recorded lists.
        _startPoseVector3.push_back(part ? part->GetTransform().LocalPosition() : Engine::Vector3::Zero());
        _startRotation.push_back(part ? part->GetTransform().LocalRotation()
                                      : Engine::Quaternion::Identity());
    }
    _poseRecorded = true;
}

void UnitView::SetStartPose() {
    // Without an earlier record the present pose becomes the start pose, so a first call after a
    // fall would keep the fallen one. The bodies' kinematic flag and the animator are left as they
    // are; switching those is up to the caller.
    if (!_poseRecorded) RecordStartPose();
    for (Engine::Rigidbody* body : _rigidbodies) {
        if (!body) continue;
        // Speeds left from a fall would otherwise carry the bodies out of the restored pose.
        body->SetVelocity(Engine::Vector3::Zero());
        body->SetAngularVelocity(Engine::Vector3::Zero());
        // Back to the colliders' centre of mass: the bones' origins are their joints, and a body
        // weighted on its joint would not fold when it falls.
        body->ResetCenterOfMass();
        body->ResetInertiaTensor();
    }
    // Positions and rotations are recorded in pairs, so checking the length of one list covers
    // both. The values are local, which restores the pose wherever the unit now stands.
    for (std::size_t i = 0; i < _allPartsUnit.size() && i < _startPoseVector3.size(); ++i) {
        if (!_allPartsUnit[i]) continue;
        Engine::Transform& part = _allPartsUnit[i]->GetTransform();
        part.SetLocalPosition(_startPoseVector3[i]);
        part.SetLocalRotation(_startRotation[i]);
    }
}

void UnitView::SetLayer(std::string_view name) {
    int layer = Engine::Layers::NameToLayer(name);
    // A negative number means an unknown name; it is stopped here before it can be set on any
    // object.
    Engine::Ensure(layer >= 0, "UnitView::SetLayer(): no layer has that name");
    GetGameObject().SetLayerRecursively(layer);
    // Reaches only the weapon held now. SetAppearance does not set a layer, so call this again
    // after a change of weapon.
    if (_weapon) _weapon->GetModelWeapon()->SetLayerRecursively(layer);
}

// ---- Animation ----

void UnitView::PlayAnimation(AnimationType type) {
    // The type's number is the index into the table, so the table must keep the order of
    // AnimationType: the type with value 2 fades with 0.55.
    PlayAnimation(type, kCrossFadeFactor[static_cast<std::size_t>(type)]);
}

void UnitView::PlayAnimation(AnimationType type, float transition) {
    // Stored before the fade and even without an animator, because AnimationEnter compares the
    // entered state with this value.
    _animationType = type;
    if (_animator) _animator->CrossFade(AnimationName(type), transition);
}

void UnitView::AnimationEnter(const Engine::AnimatorStateInfo& info) {
    std::string_view wanted = AnimationName(_animationType);
    // Entering the wanted state starts no new fade, which is what ends the correction. Any other
    // state, such as one from a late transition, is faded back to the wanted one with 0.1.
    if (!info.IsName(wanted) && _animator) _animator->CrossFade(wanted, kAnimationTransition);
}

void UnitView::SetAnimatorSpeed(float speed) {
    if (_animator) _animator->SetSpeed(speed);
}

float UnitView::GetCurrentAnimationLength() const {
    if (!_animator) return 0.0f;
    // normalizedTime also counts completed cycles, so only the fraction is kept: 2.25 gives 0.25.
    // fmod keeps the sign, so -0.25 is moved up to 0.75. The result is a share of the cycle, not
    // seconds.
    float phase = std::fmod(_animator->CurrentStateInfo().normalizedTime, 1.0f);
    return phase < 0.0f ? phase + 1.0f : phase;
}

void UnitView::SetActiveAnimator(bool active) {
    if (_animator) _animator->SetEnabled(active);
}

void UnitView::AnimatorForceUpdater() {
    // The step is 0, so the animator is evaluated without being moved forward in time.
    if (_animator) _animator->Evaluate(0.0f);
}

void UnitView::SetDrawnAboveFog(bool above) {
    std::vector<Engine::Renderer*> renderers;
    // The true argument includes inactive objects, so a hidden bag or parachute has the right
    // setting when it is shown later. Renderers attached after this call are not covered.
    GetGameObject().GetComponentsInChildren(renderers, true);
    for (Engine::Renderer* renderer : renderers) renderer->SetFog(!above);
    std::vector<Engine::TrailRenderer*> trails;
    GetGameObject().GetComponentsInChildren(trails, true);
    for (Engine::TrailRenderer* trail : trails) trail->SetFog(!above);
}

} // namespace Game
