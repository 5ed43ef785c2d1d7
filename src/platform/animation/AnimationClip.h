#pragma once
// A clip: key-framed local rotations (and optional local positions) of named bones over `length`
// seconds. Keys are interpolated linearly, rotations along the shortest arc. A looping clip wraps its
// time; a one-shot clip holds its last pose once it has played through. Clips are built once (by the
// loader or by hand) and then shared read-only between every animator that plays them.
#include "platform/math/Quaternion.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct RotationKey {
    float time;
    Quaternion value;
};

struct PositionKey {
    float time;
    Vector3 value;
};

struct BoneCurve {
    std::string bone; // a bone's object name under the animator, or a path of names "Body/Arm"
    std::vector<RotationKey> rotations;
    std::vector<PositionKey> positions;
};

class AnimationClip {
public:
    AnimationClip(std::string name, float length, bool loop);

    const std::string& Name() const { return _name; }
    float Length() const { return _length; }
    bool Loop() const { return _loop; }
    const std::vector<BoneCurve>& Curves() const { return _curves; }

    // Keys of one bone go in time order; the bone's curve is made by its first key.
    void AddRotationKey(std::string_view bone, float time, Quaternion rotation);
    void AddPositionKey(std::string_view bone, float time, Vector3 position);

    // Where in the clip a state is after playing `time` seconds of it.
    float ClipTime(float time) const;
    // The curve's value at a clip time; before the first key the first, after the last the last.
    static Quaternion Sample(const std::vector<RotationKey>& keys, float time);
    static Vector3 Sample(const std::vector<PositionKey>& keys, float time);

private:
    BoneCurve& CurveOf(std::string_view bone);

    std::string _name;
    float _length;
    bool _loop;
    std::vector<BoneCurve> _curves;
};

} // namespace Engine
