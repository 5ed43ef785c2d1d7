#pragma once
// Registers Animator with its scene fields, so scene files can give a character its controller by
// name ("Controller": "Character" reads animations/controllers/Character.json under the current
// assets folder, Resources::Current()). Controllers and clips are read once per assets folder and
// shared by every animator that names them. Call once at start-up, before a scene is loaded;
// registering again is harmless.
#include <memory>
#include <string_view>

namespace Engine {

class AnimatorController;

void RegisterAnimationComponents();

// The controller a scene file names, read once per assets folder. Throws AnimationDataError on bad
// data, std::runtime_error when no assets folder is current.
std::shared_ptr<const AnimatorController> SharedAnimatorController(std::string_view name);

} // namespace Engine
