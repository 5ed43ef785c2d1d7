#pragma once
// A closed loop laid out in the scene as an ordered list of markers; the traffic cars drive along
// it. At start it reads the markers' positions (missing ones skipped) and closes the loop with a
// copy of the first. Callers keep their distance within [0, TotalDistance] (wrapping it themselves).
#include "arena/paths/IPath.h"
#include "platform/scene/Component.h"

#include <vector>

namespace Game {

class PathPointView;

class PathView : public Engine::Component, public IPath {
public:
    static constexpr float kDefaultWidth = 30.0f;

    PathView() = default;
    PathView(const PathView& other) = default;
    static void Describe(Engine::ComponentType<PathView>& t);

    const std::vector<Engine::Vector3>& Positions() const override { return _positions; }
    const std::vector<PathPointView*>& Points() const { return _points; }
    // Lane width; scene data only.
    float Width() const { return _width; }
    float TotalDistance() const override { return _totalDistance; }
    Engine::Vector3 GetPosition(float distance) const override;
    float GetAngle(float distance) const override;

    // Scene editing: both rebuild the loop.
    void AddPoint(PathPointView* point);
    void RemovePoint(int index);

    void Start() override;

private:
    void Build();

    std::vector<PathPointView*> _points;
    float _width = kDefaultWidth;
    std::vector<Engine::Vector3> _positions; // the markers', then the first again
    std::vector<float> _distances;
    float _totalDistance = 0.0f;
};

} // namespace Game
