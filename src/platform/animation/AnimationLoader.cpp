/*
 * Turns JSON text into clips and controllers, checking values as they are read so that bad data
 * stops with its source and field path. Small helpers check kind and presence, while a Place
 * travels beside the JSON and extends its path with each step down. ParseClip gathers the bones
 * before it builds the clip, because the length may come from the last key. ParseController adds
 * the states and then their transitions, and takes clips from LoadClip, so controllers from one
 * loader share them.
 */
#include "platform/animation/AnimationLoader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <sstream>

namespace Engine {

namespace {

using Json = nlohmann::json;

// Where in which text a value sits, for error messages.
struct Place {
    // A view, so the text must outlive the Place. The temporary path strings passed by LoadClip
    // and LoadController last until the parse call returns.
    std::string_view source;
    std::string field;

    // From the top level, "bones", then 0, then "name" gives bones[0].name; an empty field adds no
    // leading dot.
    Place operator[](std::string_view key) const {
        return {source, field.empty() ? std::string(key) : field + "." + std::string(key)};
    }
    Place operator[](std::size_t index) const { return {source, field + "[" + std::to_string(index) + "]"}; }
    [[noreturn]] void Fail(const std::string& what) const {
        throw AnimationDataError(std::string(source) + ": " + (field.empty() ? "top level" : field) + ": " +
                                 what);
    }
};

// Refusing unknown fields catches a misspelt optional one, which would otherwise silently take its
// default. Returns its argument so that the check can wrap an access.
const Json& Object(const Json& j, const Place& at, std::initializer_list<std::string_view> known) {
    if (!j.is_object()) at.Fail("expected an object");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find(known.begin(), known.end(), it.key()) == known.end())
            at[it.key()].Fail("unknown field");
    return j;
}

// The pointer leads into the document and is valid while that lives. A field given as null counts
// as present and then fails the caller's kind check.
const Json* Optional(const Json& object, std::string_view key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

const Json& Required(const Json& object, std::string_view key, const Place& at) {
    const Json* j = Optional(object, key);
    if (!j) at[key].Fail("missing");
    return *j;
}

float Number(const Json& j, const Place& at) {
    if (!j.is_number()) at.Fail("expected a number");
    // Converting a double past the float range is undefined, not infinity.
    const double value = j.get<double>();
    // Written as a negated comparison so that a NaN, which compares false, is refused as well.
    if (!(std::fabs(value) <= std::numeric_limits<float>::max())) at.Fail("the number is out of range");
    return static_cast<float>(value);
}

std::string Text(const Json& j, const Place& at) {
    if (!j.is_string() || j.get<std::string>().empty()) at.Fail("expected a non-empty string");
    return j.get<std::string>();
}

const Json& Array(const Json& j, const Place& at) {
    if (!j.is_array()) at.Fail("expected an array");
    return j;
}

template <std::size_t N>
std::array<float, N> Numbers(const Json& j, const Place& at) {
    // The count must match exactly. A bad element is reported by its index, such as euler[1].
    if (!j.is_array() || j.size() != N) at.Fail("expected " + std::to_string(N) + " numbers");
    std::array<float, N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = Number(j[i], at[i]);
    return out;
}

Json Parse(std::string_view text, std::string_view source) {
    // parse_error derives from exception, so it has to be caught first or the byte position would
    // be lost.
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        throw AnimationDataError(std::string(source) + ": not valid JSON at byte " + std::to_string(e.byte));
    } catch (const Json::exception& e) {
        // A number past a double ("1e400") is refused by the parser as out of range.
        throw AnimationDataError(std::string(source) + ": not valid JSON (" + e.what() + ")");
    }
}

std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps the bytes unchanged, so the byte position in a parse error matches the
    // file. An empty file yields an empty string, which Parse refuses.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AnimationDataError(path.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keys of one curve must not go back in time and must lie within the clip.
float KeyTime(const Json& key, const Place& at, float previous) {
    // Equal times are allowed. The clip's end is not checked here because the length is not known
    // yet; ParseClip compares it with the last key.
    float time = Number(Required(key, "time", at), at["time"]);
    if (time < 0.0f) at["time"].Fail("must not be negative");
    if (time < previous) at["time"].Fail("keys must come in time order");
    return time;
}

} // namespace

AnimationLoader::AnimationLoader(std::filesystem::path assetsRoot) : _root(std::move(assetsRoot)) {}

std::filesystem::path AnimationLoader::ClipPath(std::string_view name) const {
    return _root / "animations" / (std::string(name) + ".json");
}

std::filesystem::path AnimationLoader::ControllerPath(std::string_view name) const {
    return _root / "animations" / "controllers" / (std::string(name) + ".json");
}

std::shared_ptr<const AnimationClip> AnimationLoader::LoadClip(std::string_view name) {
    auto it = _clips.find(std::string(name));
    if (it != _clips.end()) return it->second;
    const std::filesystem::path path = ClipPath(name);
    // A failed read or parse throws before the clip is stored, so a later call tries the file
    // again.
    auto clip = ParseClip(ReadFile(path), std::string(name), path.string());
    _clips.emplace(std::string(name), clip);
    return clip;
}

std::shared_ptr<const AnimatorController> AnimationLoader::LoadController(std::string_view name) {
    const std::filesystem::path path = ControllerPath(name);
    return ParseController(ReadFile(path), path.string());
}

std::shared_ptr<const AnimationClip> AnimationLoader::ParseClip(std::string_view text, std::string name,
                                                                std::string_view source) {
    const Json doc = Parse(text, source);
    const Place top{source, ""};
    Object(doc, top, {"length", "loop", "bones"});

    bool loop = false;
    if (const Json* j = Optional(doc, "loop")) {
        if (!j->is_boolean()) top["loop"].Fail("expected true or false");
        loop = j->get<bool>();
    }

    struct Keys {
        std::string bone;
        std::vector<RotationKey> rotations;
        std::vector<PositionKey> positions;
    };
    std::vector<Keys> bones;
    float lastTime = 0.0f;
    const Place bonesAt = top["bones"];
    const Json& list = Array(Required(doc, "bones", top), bonesAt);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Place at = bonesAt[i];
        const Json& bone = Object(list[i], at, {"name", "rotation", "position"});
        Keys keys;
        keys.bone = Text(Required(bone, "name", at), at["name"]);
        // A second entry for the same bone would be merged into one curve by AnimationClip, where
        // its keys could break the time order.
        for (const Keys& other : bones)
            if (other.bone == keys.bone) at["name"].Fail("bone '" + keys.bone + "' is listed twice");
        if (const Json* rotation = Optional(bone, "rotation")) {
            const Place rAt = at["rotation"];
            // Starts again at 0 for each list, so rotation and position keys are ordered
            // independently.
            float previous = 0.0f;
            for (std::size_t k = 0; k < Array(*rotation, rAt).size(); ++k) {
                const Place kAt = rAt[k];
                const Json& key = Object((*rotation)[k], kAt, {"time", "euler", "quaternion"});
                previous = KeyTime(key, kAt, previous);
                const Json* euler = Optional(key, "euler");
                const Json* quaternion = Optional(key, "quaternion");
                // The two tests are equal when both fields are given or both are absent; either
                // case is an error.
                if ((euler != nullptr) == (quaternion != nullptr))
                    kAt.Fail("give either 'euler' or 'quaternion'");
                Quaternion value;
                if (euler) {
                    auto e = Numbers<3>(*euler, kAt["euler"]);
                    value = Quaternion::Euler(e[0], e[1], e[2]);
                } else {
                    auto q = Numbers<4>(*quaternion, kAt["quaternion"]);
                    value = Quaternion{q[0], q[1], q[2], q[3]};
                    // This is the squared length, so the limit is a length of 0.0001. Other
                    // lengths are accepted because AddRotationKey normalizes: (0, 0, 2, 0) becomes
                    // (0, 0, 1, 0).
                    if (Quaternion::Dot(value, value) < 1e-8f) kAt["quaternion"].Fail("must not be zero");
                }
                keys.rotations.push_back({previous, value});
            }
        }
        if (const Json* position = Optional(bone, "position")) {
            const Place pAt = at["position"];
            float previous = 0.0f;
            for (std::size_t k = 0; k < Array(*position, pAt).size(); ++k) {
                const Place kAt = pAt[k];
                const Json& key = Object((*position)[k], kAt, {"time", "value"});
                previous = KeyTime(key, kAt, previous);
                auto v = Numbers<3>(Required(key, "value", kAt), kAt["value"]);
                keys.positions.push_back({previous, {v[0], v[1], v[2]}});
            }
        }
        // Covers absent lists as well as empty ones, which pass the loops above without adding a
        // key.
        if (keys.rotations.empty() && keys.positions.empty())
            at.Fail("a bone needs rotation or position keys");
        // Keys are in time order, so the last one has the greatest time.
        if (!keys.rotations.empty()) lastTime = std::max(lastTime, keys.rotations.back().time);
        if (!keys.positions.empty()) lastTime = std::max(lastTime, keys.positions.back().time);
        bones.push_back(std::move(keys));
    }

    // With the last key at 0.5, no given length makes 0.5, a given 0.8 holds the last values for
    // 0.3 seconds, and a given 0.4 fails.
    float length = lastTime;
    if (const Json* j = Optional(doc, "length")) {
        length = Number(*j, top["length"]);
        if (length < lastTime) top["length"].Fail("shorter than the last key");
    }
    // Zero remains possible when the keys are all at time 0 or the bone list is empty. An empty
    // list is accepted with a positive length.
    if (length <= 0.0f) top["length"].Fail("must be positive (give it when every key is at time 0)");

    auto clip = std::make_shared<AnimationClip>(std::move(name), length, loop);
    // The order and length checks above match the Ensure calls in AnimationClip, so data errors
    // have been reported with their field before this point.
    for (const Keys& keys : bones) {
        for (const RotationKey& k : keys.rotations) clip->AddRotationKey(keys.bone, k.time, k.value);
        for (const PositionKey& k : keys.positions) clip->AddPositionKey(keys.bone, k.time, k.value);
    }
    return clip;
}

std::shared_ptr<const AnimatorController> AnimationLoader::ParseController(std::string_view text,
                                                                           std::string_view source) {
    const Json doc = Parse(text, source);
    const Place top{source, ""};
    Object(doc, top, {"default", "states"});
    auto controller = std::make_shared<AnimatorController>();

    const Place statesAt = top["states"];
    const Json& states = Array(Required(doc, "states", top), statesAt);
    if (states.empty()) statesAt.Fail("a controller needs at least one state");
    for (std::size_t i = 0; i < states.size(); ++i) {
        const Place at = statesAt[i];
        const Json& state = Object(states[i], at, {"name", "clip", "speed", "next"});
        // The clip's name doubles as the state's name when none is given, so two unnamed states
        // with the same clip clash below. Different names let several states share a clip.
        std::string clip = Text(Required(state, "clip", at), at["clip"]);
        std::string name = clip;
        if (const Json* j = Optional(state, "name")) name = Text(*j, at["name"]);
        if (controller->FindState(name) >= 0) at["name"].Fail("state '" + name + "' is listed twice");
        float speed = 1.0f;
        if (const Json* j = Optional(state, "speed")) speed = Number(*j, at["speed"]);
        // An error inside the clip names the clip's own file, not this source, because LoadClip
        // parses it under its own path.
        controller->AddState(std::move(name), LoadClip(clip), speed);
    }
    // Transitions once every state exists, so they may point forwards.
    for (std::size_t i = 0; i < states.size(); ++i) {
        // The first loop has already checked that this entry is an object with known fields. Its
        // index is also used as the state's index, which relies on states staying in the order
        // they were added.
        const Json* next = Optional(states[i], "next");
        if (!next) continue;
        const Place at = statesAt[i]["next"];
        Object(*next, at, {"state", "exitTime", "duration"});
        std::string target = Text(Required(*next, "state", at), at["state"]);
        if (controller->FindState(target) < 0) at["state"].Fail("no state named '" + target + "'");
        // Measured in clip lengths: 1 is the end of the first pass.
        float exitTime = 1.0f;
        if (const Json* j = Optional(*next, "exitTime")) exitTime = Number(*j, at["exitTime"]);
        // A fraction of the leaving state's playing time; 0 switches without a blend.
        float duration = 0.0f;
        if (const Json* j = Optional(*next, "duration")) duration = Number(*j, at["duration"]);
        if (duration < 0.0f) at["duration"].Fail("must not be negative");
        controller->SetTransition(controller->State(static_cast<int>(i)).name, target, exitTime, duration);
    }
    // Resolved last because the name must match a state that has been added.
    if (const Json* j = Optional(doc, "default")) {
        std::string name = Text(*j, top["default"]);
        if (controller->FindState(name) < 0) top["default"].Fail("no state named '" + name + "'");
        controller->SetDefaultState(name);
    }
    return controller;
}

} // namespace Engine
