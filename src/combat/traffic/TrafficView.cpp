/*
 * Fills each loop's car list by instantiating the car templates, then stands the cars along the
 * loop. Awake does this once: for each CarsData entry it appends the copies to Cars, after any
 * cars already there, and hands the full list to Park when a path has the same index.
 */
#include "combat/traffic/TrafficView.h"

#include "arena/paths/PathPointView.h"
#include "arena/paths/PathView.h"
#include "combat/traffic/CarView.h"
#include "platform/base/DataError.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <string>

namespace Game {

void TrafficView::CarViewData::Describe(Engine::FieldList<CarViewData>& t) {
    t.Field("Cars", &CarViewData::Cars).Field("Templates", &CarViewData::Templates);
}

TrafficView::TrafficView() {
    SetReceivesFrameCalls(false);
}

void TrafficView::Describe(Engine::ComponentType<TrafficView>& t) {
    t.Field("Path", &TrafficView::_path).Field("CarsData", &TrafficView::_carsData, &CarViewData::Describe);
}

void TrafficView::Awake() {
    // The flag is copied with Cars by the copy constructor, so a copy of an awakened view does not
    // instantiate the templates again.
    if (_copied) return;
    _copied = true;
    Engine::Scene& scene = GetGameObject().GetScene();
    for (std::size_t i = 0; i < _carsData.size(); ++i) {
        CarViewData& data = _carsData[i];
        // An entry beyond the last path still gets its cars, but under this view's own object and
        // without parking.
        Engine::Transform* parent = i < _path.size() ? &_path[i]->GetTransform() : &GetTransform();
        for (std::size_t j = 0; j < data.Templates.size(); ++j) {
            Engine::GameObject* copy = scene.Instantiate(*data.Templates[j], parent);
            auto* car = copy->GetComponent<CarView>();
            if (car == nullptr)
                throw Engine::DataError(GetGameObject().Name() + ": TrafficView: CarsData[" +
                                        std::to_string(i) + "].Templates[" + std::to_string(j) +
                                        "]: template '" + data.Templates[j]->Name() + "' has no CarView");
            data.Cars.push_back(car);
        }
        if (i < _path.size()) Park(*_path[i], data.Cars);
    }
}

void TrafficView::Park(const PathView& path, const std::vector<CarView*>& cars) {
    // Until a stage moves them (the menu shows the street too), the cars stand at markers spread
    // along their loop, facing the next marker.
    const std::vector<PathPointView*>& points = path.Points();
    // With fewer than two markers there is no next one to face, so the cars keep their positions.
    if (points.size() < 2) return;
    for (std::size_t j = 0; j < cars.size(); ++j) {
        // Integer division spreads the cars evenly: 4 cars on 10 markers take 0, 2, 5 and 7. With
        // more cars than markers some share one.
        const std::size_t k = j * points.size() / cars.size();
        const Engine::Vector3 at = points[k]->Position();
        const Engine::Vector3 next = points[(k + 1) % points.size()]->Position();
        Engine::Transform& transform = cars[j]->GetTransform();
        transform.SetPosition(at);
        // The target has the car's own height, which keeps the car level. Markers that differ only
        // in height give no heading, so the rotation stays.
        if (next.x != at.x || next.z != at.z) transform.LookAt({next.x, at.y, next.z});
    }
}

} // namespace Game
