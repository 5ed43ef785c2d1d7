#pragma once
// The traffic module's view, on the level's object: the closed loops the cars drive (Path) and, for
// each loop, its cars (CarsData[i] for Path[i]). A loop's cars are the scene's own CarView objects
// (Cars) followed by copies of car templates (Templates, "#Name"), which the view makes under the
// loop's object when it wakes: the car models live in their own template file.
#include "platform/scene/Component.h"

#include <vector>

namespace Engine {
class GameObject;
}

namespace Game {

class CarView;
class PathView;

class TrafficView : public Engine::Component {
public:
    struct CarViewData {
        std::vector<CarView*> Cars;
        std::vector<Engine::GameObject*> Templates;
        static void Describe(Engine::FieldList<CarViewData>& t);
    };

    TrafficView();
    TrafficView(const TrafficView& other) = default;
    static void Describe(Engine::ComponentType<TrafficView>& t);

    const std::vector<PathView*>& Path() const { return _path; }
    const std::vector<CarViewData>& CarsData() const { return _carsData; }

    void Awake() override;

private:
    static void Park(const PathView& path, const std::vector<CarView*>& cars);

    std::vector<PathView*> _path;
    std::vector<CarViewData> _carsData;
    bool _copied = false;
};

} // namespace Game
