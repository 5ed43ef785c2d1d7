#pragma once
// What the game needs of a loaded scene beyond what each component's fields say: the start-up
// object with its game view, and on the level object the level view and the view of every level
// module the play states add. The loader checks each reference it reads; this checks the
// components nobody references, so a scene without them stops at start-up (exit 3) instead of
// failing when Play is pressed. A play state that adds a module with a view lists the view here.
#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Game {

// Throws Engine::DataError naming `file`, the object and the missing component.
void CheckGameScene(const std::vector<Engine::GameObject*>& roots, std::string_view file);

} // namespace Game
