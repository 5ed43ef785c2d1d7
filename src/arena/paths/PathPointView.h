#pragma once
// One marker of a closed loop (PathView). Its mesh shows only while the scene is edited: at start
// the marker hides its own renderer.
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace Game {

class PathPointView : public Engine::Component {
public:
    PathPointView() = default;
    PathPointView(const PathPointView& other) = default;
    static void Describe(Engine::ComponentType<PathPointView>& t);

    // World position of the marker.
    Engine::Vector3 Position() const;

    void Start() override;
};

} // namespace Game
