#pragma once
// Every descendant of an object, depth first: a child, then that child's descendants, then the
// next child. Inactive descendants are included.
#include "platform/scene/Fwd.h"

#include <vector>

namespace Game::Utilities {

class FindAllChild {
public:
    static std::vector<Engine::Transform*> GetAllChilds(const Engine::Transform& transform);
    static std::vector<Engine::GameObject*> GetAllChilds(const Engine::GameObject& object);
};

} // namespace Game::Utilities
