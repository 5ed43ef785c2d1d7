#pragma once
// Reads animation data from the assets folder and keeps each clip once.
//
// A clip, assets/animations/<name>.json:
//   { "length": 0.5, "loop": false,          length defaults to the last key's time; loop to false
//     "bones": [ { "name": "Arm",            a bone's object name under the animator, or "Body/Arm"
//                  "rotation": [ { "time": 0, "euler": [0, 0, 0] },          degrees, or
//                                { "time": 0.5, "quaternion": [0, 0, 0.7071, 0.7071] } ],
//                  "position": [ { "time": 0, "value": [0, 1, 0] } ] } ] }   optional
// A controller, assets/animations/controllers/<name>.json:
//   { "default": "Aiming",                                   defaults to the first state
//     "states": [ { "name": "Aiming", "clip": "aim" },       name defaults to the clip's name
//                 { "name": "Shoot", "clip": "shoot", "speed": 1,
//                   "next": { "state": "Aiming", "exitTime": 1, "duration": 0.2 } } ] }
// Bad data throws AnimationDataError naming the file and the field, e.g.
//   ".../shoot.json: bones[0].rotation[2].time: keys must come in time order".
#include "platform/animation/AnimatorController.h"
#include "platform/base/DataError.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine {

// Bad data like any other: start-up reports it and stops with exit code 3.
class AnimationDataError : public DataError {
public:
    using DataError::DataError;
};

class AnimationLoader {
public:
    explicit AnimationLoader(std::filesystem::path assetsRoot);

    const std::filesystem::path& AssetsRoot() const { return _root; }
    std::filesystem::path ClipPath(std::string_view name) const;
    std::filesystem::path ControllerPath(std::string_view name) const;

    // Read on first use, then shared.
    std::shared_ptr<const AnimationClip> LoadClip(std::string_view name);
    // A new controller every call; its clips come through LoadClip.
    std::shared_ptr<const AnimatorController> LoadController(std::string_view name);

    // From text; `source` names the text in errors.
    static std::shared_ptr<const AnimationClip> ParseClip(std::string_view text, std::string name,
                                                          std::string_view source);
    std::shared_ptr<const AnimatorController> ParseController(std::string_view text, std::string_view source);

private:
    std::filesystem::path _root;
    std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> _clips;
};

} // namespace Engine
