#pragma once
// A scene-component base for views that hold resources: OnStart runs once when the object first
// runs, and OnReleaseResources at most once, when the component is destroyed. Subclasses use
// OnStart instead of Start; one that overrides OnDestroy calls this class's OnDestroy.
#include "platform/scene/Component.h"

namespace Core {

class BehaviourComponent : public Engine::Component {
public:
    BehaviourComponent() = default;
    // A copy starts unreleased.
    BehaviourComponent(const BehaviourComponent& other) : Engine::Component(other) {}

    void OnEnable() override {}
    void OnDisable() override {}
    virtual void OnStart() {}
    virtual void OnReleaseResources() {}
    void OnDestroy() override;

    bool Released() const { return _released; }

protected:
    void Start() final { OnStart(); }

private:
    bool _released = false;
};

} // namespace Core
