/*
 * Stores keys per bone and works out a value between them for a given time. Adding a key finds or
 * makes the bone's curve and insists on time order, which the binary search in Segment depends on.
 * To read a pose, a caller maps play time with ClipTime, then passes one curve's keys and that
 * clip time to Sample.
 */
#include "platform/animation/AnimationClip.h"

#include "platform/base/Assert.h"

#include <algorithm>

namespace Engine {

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : _name(std::move(name)), _length(length), _loop(loop) {
    Ensure(length > 0.0f, "AnimationClip::AnimationClip(): the length must be positive");
}

// The reference points into _curves and stays valid until another new bone grows the vector, so
// use it before the next call.
BoneCurve& AnimationClip::CurveOf(std::string_view bone) {
    for (BoneCurve& c : _curves)
        if (c.bone == bone) return c;
    _curves.push_back(BoneCurve{std::string(bone), {}, {}});
    return _curves.back();
}

void AnimationClip::AddRotationKey(std::string_view bone, float time, Quaternion rotation) {
    BoneCurve& c = CurveOf(bone);
    // Equal times pass, so two keys at one time make a sudden jump.
    Ensure(c.rotations.empty() || c.rotations.back().time <= time,
           "AnimationClip::AddRotationKey(): keys must come in time order");
    c.rotations.push_back({time, rotation.Normalized()});
}

void AnimationClip::AddPositionKey(std::string_view bone, float time, Vector3 position) {
    BoneCurve& c = CurveOf(bone);
    Ensure(c.positions.empty() || c.positions.back().time <= time,
           "AnimationClip::AddPositionKey(): keys must come in time order");
    c.positions.push_back({time, position});
}

float AnimationClip::ClipTime(float time) const {
    // With a length of 2, a play time of 5 gives 1 here and 2 in a one-shot clip.
    if (_loop) return Mathf::Repeat(time, _length);
    return Mathf::Clamp(time, 0.0f, _length);
}

namespace {
// Index of the first key after `time` (keys.size() when none), and the blend towards it.
template <class Key>
std::size_t Segment(const std::vector<Key>& keys, float time, float& t) {
    // Keys at 0, 0.5 and 1 with time 0.6 give index 2 and t = 0.1 / 0.5 = 0.2.
    auto after =
        std::upper_bound(keys.begin(), keys.end(), time, [](float v, const Key& k) { return v < k.time; });
    std::size_t i = static_cast<std::size_t>(after - keys.begin());
    t = 0.0f;
    if (i > 0 && i < keys.size()) {
        float span = keys[i].time - keys[i - 1].time;
        t = span > 0.0f ? (time - keys[i - 1].time) / span : 1.0f;
    }
    return i;
}
} // namespace

Quaternion AnimationClip::Sample(const std::vector<RotationKey>& keys, float time) {
    if (keys.empty()) return Quaternion::Identity();
    float t;
    std::size_t i = Segment(keys, time, t);
    if (i == 0) return keys.front().value;
    if (i == keys.size()) return keys.back().value;
    return Quaternion::SlerpUnclamped(keys[i - 1].value, keys[i].value, t);
}

Vector3 AnimationClip::Sample(const std::vector<PositionKey>& keys, float time) {
    if (keys.empty()) return Vector3::Zero();
    float t;
    std::size_t i = Segment(keys, time, t);
    if (i == 0) return keys.front().value;
    if (i == keys.size()) return keys.back().value;
    return Vector3::LerpUnclamped(keys[i - 1].value, keys[i].value, t);
}

} // namespace Engine
