#pragma once
// The helicopter's scene object: the body with its colour variants, the hit colliders (named
// "Base", "Heli" and "Tail"), the rope the escaping enemies climb, the ladder and the target point
// rockets and hints aim at. HelicopterController moves it; the view only holds the scene data and
// answers simple requests.
#include "platform/math/Vector3.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

#include <vector>

namespace Engine {
class Animator;
class Collider;
class MeshRenderer;
} // namespace Engine

namespace Game {

class HelicopterView final : public Engine::Component {
public:
    HelicopterView() = default;
    HelicopterView(const HelicopterView& other) = default;
    // Scene fields "PointRadar", "Rope", "LadderAnimator", "MeshRenderer", "Materials", "Colliders".
    static void Describe(Engine::ComponentType<HelicopterView>& t);

    // World position.
    Engine::Vector3 Position() const;
    void SetPosition(Engine::Vector3 position);
    // Local Euler angles.
    Engine::Vector3 Rotation() const;
    void SetRotation(Engine::Vector3 eulerAngles);

    // Local position of the rope.
    void SetRope(Engine::Vector3 localPosition);
    Engine::Transform* Rope() const { return _rope; }
    Engine::Transform* TargetPoint() const { return _pointRadar; }
    Engine::Animator* LadderAnimator() const { return _ladderAnimator; }

    // Every hit collider on or off.
    void SetColliders(bool value);
    const std::vector<Engine::Collider*>& Colliders() const { return _colliders; }

    // The body takes one of the colour variants, each as likely (the engine's generator).
    void SetBaseColor();
    Engine::MeshRenderer* Body() const { return _meshRenderer; }
    const std::vector<Engine::MaterialPtr>& Materials() const { return _materials; }

private:
    Engine::Transform* _pointRadar = nullptr;
    Engine::Transform* _rope = nullptr;
    Engine::Animator* _ladderAnimator = nullptr;
    Engine::MeshRenderer* _meshRenderer = nullptr;
    std::vector<Engine::MaterialPtr> _materials;
    std::vector<Engine::Collider*> _colliders;
};

} // namespace Game
