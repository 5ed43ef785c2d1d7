/*
 * Turns each request for a tween into one record: a value kind, a type-erased getter and setter, a
 * context pointer and four floats for the end value. Every path ends in Create(), which picks the
 * slot and returns the handle. Transform tweens use the transform as context and also get it as
 * target, with a link to its game object; value tweens get neither. Callables live in an accessor
 * owned by the slot's extras, and the context points at that accessor. The start value is not read
 * here but when the tween first plays.
 */
#include "platform/tween/TweenManager.h"

#include "platform/base/Assert.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenRecord.h"

#include <cmath>

// The ways to make a tween: transform tweens reach their transform through plain functions, value
// tweens through the caller's function pointers or through callables kept with the tween.
namespace Engine {

using namespace TweenStorage;

namespace {

// The cast is right only because CreateForTransform() hands over a Transform* as the context; a
// tween with any other context must not use the getters and setters built on this.
Transform& T(void* context) {
    return *static_cast<Transform*>(context);
}

Vector3 GetPosition(void* c) {
    return T(c).Position();
}
void SetPosition(void* c, Vector3 v) {
    T(c).SetPosition(v);
}
Vector3 GetLocalPosition(void* c) {
    return T(c).LocalPosition();
}
void SetLocalPosition(void* c, Vector3 v) {
    T(c).SetLocalPosition(v);
}
template <int Axis>
float GetPositionAxis(void* c) {
    return T(c).Position()[Axis];
}
// Reads the whole vector again at each step and replaces one component, so changes others make to
// the other two axes are kept. With the position at (1, 2, 3), axis 1 and v = 9 it writes (1, 9,
// 3); a MoveX and a MoveY can therefore run on one transform together.
template <int Axis>
void SetPositionAxis(void* c, float v) {
    Vector3 p = T(c).Position();
    p[Axis] = v;
    T(c).SetPosition(p);
}
template <int Axis>
float GetLocalPositionAxis(void* c) {
    return T(c).LocalPosition()[Axis];
}
template <int Axis>
void SetLocalPositionAxis(void* c, float v) {
    Vector3 p = T(c).LocalPosition();
    p[Axis] = v;
    T(c).SetLocalPosition(p);
}
Vector3 GetEuler(void* c) {
    return T(c).EulerAngles();
}
void SetEuler(void* c, Vector3 v) {
    T(c).SetEulerAngles(v);
}
Vector3 GetLocalEuler(void* c) {
    return T(c).LocalEulerAngles();
}
void SetLocalEuler(void* c, Vector3 v) {
    T(c).SetLocalEulerAngles(v);
}
Quaternion GetRotation(void* c) {
    return T(c).Rotation();
}
void SetRotation(void* c, Quaternion q) {
    T(c).SetRotation(q);
}
Quaternion GetLocalRotation(void* c) {
    return T(c).LocalRotation();
}
void SetLocalRotation(void* c, Quaternion q) {
    T(c).SetLocalRotation(q);
}
Vector3 GetLocalScale(void* c) {
    return T(c).LocalScale();
}
void SetLocalScale(void* c, Vector3 v) {
    T(c).SetLocalScale(v);
}

// The context is the address of the float itself, so the variable must stay where it is for as
// long as the tween lives.
float GetFloatAt(void* c) {
    return *static_cast<float*>(c);
}
void SetFloatAt(void* c, float v) {
    *static_cast<float*>(c) = v;
}

// Both callables sit in one heap object so that a single context pointer reaches them; the common
// base lets a slot own the object without knowing V.
template <class V>
struct Accessor final : AccessorBase {
    std::function<V()> get;
    std::function<void(V)> set;
};
// V must be the type the accessor was made with: the void pointer was made from an accessor of
// that V and may only be cast back to the same type.
template <class V>
V CallGet(void* c) {
    return static_cast<Accessor<V>*>(c)->get();
}
template <class V>
void CallSet(void* c, V v) {
    static_cast<Accessor<V>*>(c)->set(v);
}

} // namespace

// The slot can be used unchecked because Create() has just filled it. The link makes the update
// kill the tween once the game object's life token has expired, before the setter would reach the
// transform again.
Tween TweenManager::CreateForTransform(int kind, AnyFunction get, AnyFunction set, Transform& transform,
                                       const float* end, float duration) {
    Tween t = Create(kind, get, set, &transform, end, duration);
    _state->slots[t._slot].target = &transform;
    SetLink(t._slot, transform.GetGameObject());
    return t;
}

// Create() copies four floats whatever the kind, so the array needs four elements even when fewer
// count; here the last stays 0 and is not read.
Tween TweenManager::Move(Transform& t, Vector3 p, float d) {
    float end[4] = {};
    Store(end, p);
    return CreateForTransform(kVector3, Erase(&GetPosition), Erase(&SetPosition), t, end, d);
}
// A float tween reads element 0 only, so the coordinate goes there whichever axis moves; the axis
// is fixed by the template argument of the getter and setter.
Tween TweenManager::MoveX(Transform& t, float x, float d) {
    float end[4] = {x};
    return CreateForTransform(kFloat, Erase(&GetPositionAxis<0>), Erase(&SetPositionAxis<0>), t, end, d);
}
Tween TweenManager::MoveY(Transform& t, float y, float d) {
    float end[4] = {y};
    return CreateForTransform(kFloat, Erase(&GetPositionAxis<1>), Erase(&SetPositionAxis<1>), t, end, d);
}
Tween TweenManager::MoveZ(Transform& t, float z, float d) {
    float end[4] = {z};
    return CreateForTransform(kFloat, Erase(&GetPositionAxis<2>), Erase(&SetPositionAxis<2>), t, end, d);
}
Tween TweenManager::LocalMove(Transform& t, Vector3 p, float d) {
    float end[4] = {};
    Store(end, p);
    return CreateForTransform(kVector3, Erase(&GetLocalPosition), Erase(&SetLocalPosition), t, end, d);
}
Tween TweenManager::LocalMoveX(Transform& t, float x, float d) {
    float end[4] = {x};
    return CreateForTransform(kFloat, Erase(&GetLocalPositionAxis<0>), Erase(&SetLocalPositionAxis<0>), t,
                              end, d);
}
Tween TweenManager::LocalMoveY(Transform& t, float y, float d) {
    float end[4] = {y};
    return CreateForTransform(kFloat, Erase(&GetLocalPositionAxis<1>), Erase(&SetLocalPositionAxis<1>), t,
                              end, d);
}
Tween TweenManager::LocalMoveZ(Transform& t, float z, float d) {
    float end[4] = {z};
    return CreateForTransform(kFloat, Erase(&GetLocalPositionAxis<2>), Erase(&SetLocalPositionAxis<2>), t,
                              end, d);
}
// kEuler has its end angles adjusted when the tween starts, then mixes the three angles one by
// one. The quaternion overload interpolates the rotation as a whole instead, so the two can take
// different paths to the same end.
Tween TweenManager::Rotate(Transform& t, Vector3 euler, float d) {
    float end[4] = {};
    Store(end, euler);
    return CreateForTransform(kEuler, Erase(&GetEuler), Erase(&SetEuler), t, end, d);
}
Tween TweenManager::Rotate(Transform& t, Quaternion q, float d) {
    float end[4] = {};
    Store(end, q);
    return CreateForTransform(kQuaternion, Erase(&GetRotation), Erase(&SetRotation), t, end, d);
}
Tween TweenManager::LocalRotate(Transform& t, Vector3 euler, float d) {
    float end[4] = {};
    Store(end, euler);
    return CreateForTransform(kEuler, Erase(&GetLocalEuler), Erase(&SetLocalEuler), t, end, d);
}
Tween TweenManager::LocalRotate(Transform& t, Quaternion q, float d) {
    float end[4] = {};
    Store(end, q);
    return CreateForTransform(kQuaternion, Erase(&GetLocalRotation), Erase(&SetLocalRotation), t, end, d);
}
Tween TweenManager::Scale(Transform& t, Vector3 s, float d) {
    float end[4] = {};
    Store(end, s);
    return CreateForTransform(kVector3, Erase(&GetLocalScale), Erase(&SetLocalScale), t, end, d);
}

// The context goes to both functions as it is. With no target or link set here, whatever it points
// to must outlive the tween, unless the caller chains SetLink() or kills the tween first.
Tween TweenManager::To(FloatGetter get, FloatSetter set, void* context, float end, float duration) {
    Ensure(get && set, "TweenManager::To(): a getter and a setter are required");
    float e[4] = {end};
    return Create(kFloat, Erase(get), Erase(set), context, e, duration);
}
Tween TweenManager::To(Vector3Getter get, Vector3Setter set, void* context, Vector3 end, float duration) {
    Ensure(get && set, "TweenManager::To(): a getter and a setter are required");
    float e[4] = {};
    Store(e, end);
    return Create(kVector3, Erase(get), Erase(set), context, e, duration);
}
Tween TweenManager::To(ColorGetter get, ColorSetter set, void* context, Color end, float duration) {
    Ensure(get && set, "TweenManager::To(): a getter and a setter are required");
    float e[4] = {};
    Store(e, end);
    return Create(kColor, Erase(get), Erase(set), context, e, duration);
}
// Only the alpha is stored, in element 0; kAlpha makes the update treat it as one channel of the
// colour rather than as a plain float.
Tween TweenManager::Fade(ColorGetter get, ColorSetter set, void* context, float alpha, float duration) {
    Ensure(get && set, "TweenManager::Fade(): a getter and a setter are required");
    float e[4] = {alpha};
    return Create(kAlpha, Erase(get), Erase(set), context, e, duration);
}
Tween TweenManager::To(float& value, float end, float duration) {
    return To(&GetFloatAt, &SetFloatAt, &value, end, duration);
}

namespace {
// Checks the callables before they are moved from, since an empty std::function would otherwise
// only show up when the tween first plays.
template <class V>
std::unique_ptr<Accessor<V>> MakeAccessor(std::function<V()> get, std::function<void(V)> set,
                                          const char* what) {
    Ensure(get && set, what);
    auto a = std::make_unique<Accessor<V>>();
    a->get = std::move(get);
    a->set = std::move(set);
    return a;
}
} // namespace

Tween TweenManager::To(std::function<float()> get, std::function<void(float)> set, float end,
                       float duration) {
    auto a = MakeAccessor(std::move(get), std::move(set),
                          "TweenManager::To(): a getter and a setter are required");
    float e[4] = {end};
    // Create() has to come first because it chooses the slot that will own the accessor. The raw
    // pointer it stores stays valid afterwards: moving the unique_ptr changes the owner, not the
    // address of the object.
    Tween t = Create(kFloat, Erase(&CallGet<float>), Erase(&CallSet<float>), a.get(), e, duration);
    _state->extras[t._slot].accessor = std::move(a);
    return t;
}
Tween TweenManager::To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
                       float duration) {
    auto a = MakeAccessor(std::move(get), std::move(set),
                          "TweenManager::To(): a getter and a setter are required");
    float e[4] = {};
    Store(e, end);
    Tween t = Create(kVector3, Erase(&CallGet<Vector3>), Erase(&CallSet<Vector3>), a.get(), e, duration);
    _state->extras[t._slot].accessor = std::move(a);
    return t;
}
Tween TweenManager::To(std::function<Color()> get, std::function<void(Color)> set, Color end,
                       float duration) {
    auto a = MakeAccessor(std::move(get), std::move(set),
                          "TweenManager::To(): a getter and a setter are required");
    float e[4] = {};
    Store(e, end);
    Tween t = Create(kColor, Erase(&CallGet<Color>), Erase(&CallSet<Color>), a.get(), e, duration);
    _state->extras[t._slot].accessor = std::move(a);
    return t;
}
Tween TweenManager::Fade(std::function<Color()> get, std::function<void(Color)> set, float alpha,
                         float duration) {
    auto a = MakeAccessor(std::move(get), std::move(set),
                          "TweenManager::Fade(): a getter and a setter are required");
    float e[4] = {alpha};
    Tween t = Create(kAlpha, Erase(&CallGet<Color>), Erase(&CallSet<Color>), a.get(), e, duration);
    _state->extras[t._slot].accessor = std::move(a);
    return t;
}
Tween TweenManager::ToInt(std::function<int()> get, std::function<void(int)> set, int end, float duration) {
    // Checked here because the lambdas below are never empty themselves, so the check inside To()
    // would pass even with an empty get or set.
    Ensure(get && set, "TweenManager::ToInt(): a getter and a setter are required");
    // The tween runs on floats and rounds only when writing: going from 0 to 10, a value of 2.6 is
    // set as 3. Truncating would show each number late and the end value only at the very end.
    // Integers beyond 2^24 may lose their last digits in the float.
    return To([get = std::move(get)] { return static_cast<float>(get()); },
              [set = std::move(set)](float v) { set(static_cast<int>(std::lround(v))); },
              static_cast<float>(end), duration);
}

// kNone has no value to read or write, so the null functions are never called; the record only
// lets time pass until its call-backs are due.
Tween TweenManager::Wait(float seconds) {
    return Create(kNone, nullptr, nullptr, nullptr, nullptr, seconds);
}

} // namespace Engine
