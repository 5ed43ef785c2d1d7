/*
 * Drives the cars round their loops by turning each car's travelled distance into a position and a
 * heading. The constructor measures the loops, Initialize spaces the cars and runs one tick at
 * once, and from then on each POST_TICK advances Distance, after which Move places the car and
 * Clear shows or hides it. The view's paths, its car lists, _totalDistance and _cars share one
 * index, so their order must match. Dispose empties the car lists but keeps the lengths, which
 * Initialize needs to fill them again.
 */
#include "combat/traffic/TrafficModule.h"

#include "arena/paths/PathView.h"
#include "arena/units/PlayerController.h"
#include "combat/traffic/CarView.h"
#include "combat/traffic/TrafficView.h"
#include "core/listeners/Action.h"
#include "core/timer/Timer.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "platform/base/Assert.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"

#include <algorithm>
#include <cmath>

namespace Game::Modules {

using Core::Action;

TrafficModule::TrafficModule(TrafficView* view) : Module(view) {
    // Initialize indexes the car lists by loop and would read past their end; surplus lists are
    // ignored.
    Engine::Ensure(view->CarsData().size() >= view->Path().size(),
                   "TrafficModule::TrafficModule(): fewer car lists than loops");
    for (const PathView* path : view->Path()) {
        _totalDistance.push_back(path->TotalDistance());
        _cars.emplace_back();
    }
}

TrafficModule::~TrafficModule() = default;

void TrafficModule::Injections(Injection::Fields& fields) {
    fields.Add(_timer);
    fields.Add(_config);
    fields.Add(_gameManager);
}

void TrafficModule::Initialize() {
    const std::vector<PathView*>& paths = _view->Path();
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::vector<CarView*>& cars = _view->CarsData()[i].Cars;
        _cars[i].assign(cars.begin(), cars.end());
        const float count = static_cast<float>(cars.size());
        for (std::size_t j = 0; j < cars.size(); ++j) {
            CarView* car = cars[j];
            // Four cars on a loop of 200 start at 0, 50, 100 and 150. An empty list never gets to
            // this division.
            car->Distance = _totalDistance[i] / count * static_cast<float>(j);
            // Set outright, so the smoothing in Move doesn't begin from the heading the car had in
            // the scene.
            car->GetTransform().SetLocalEulerAngles(
                {0.0f, kAngleOffset - paths[i]->GetAngle(car->Distance), 0.0f});
        }
    }
    _timer->POST_TICK.Add(Action<>::Of<&TrafficModule::TimerOnPOST_TICK>(this));
    _subscribed = true;
    // Every car on its loop from the first frame.
    TimerOnPOST_TICK();
}

void TrafficModule::TimerOnPOST_TICK() {
    // One step for all cars, which keeps the gaps within a loop unchanged.
    const float step = _config->GetValue(Config::GameParam::CarsSpeed) * Engine::Clock::Current().DeltaTime();
    for (std::size_t i = 0; i < _cars.size(); ++i) {
        for (CarView* car : _cars[i]) {
            car->Distance += step;
            Move(car, static_cast<int>(i));
        }
    }
}

void TrafficModule::Move(CarView* car, int path) {
    const PathView& loop = *_view->Path()[static_cast<std::size_t>(path)];
    const float total = _totalDistance[static_cast<std::size_t>(path)];
    // Wraps a copy and leaves Distance growing: 450 on a loop of 200 gives 50. A loop without
    // length gives 0 instead of a division by zero. The clamp catches rounding at the ends.
    float d = total > 0.0f ? car->Distance - total * std::floor(car->Distance / total) : 0.0f;
    d = std::clamp(d, 0.0f, total);

    Engine::Transform& transform = car->GetTransform();
    transform.SetPosition(loop.GetPosition(d));

    const float target = kAngleOffset - loop.GetAngle(d);
    const float current = transform.LocalEulerAngles().y;
    // Picks the shorter way round: from 350 to 10 the remainder is -340, which becomes a turn of
    // 20.
    float diff = std::fmod(target - current, 360.0f);
    if (diff < 0.0f) diff += 360.0f;
    if (diff > 180.0f) diff -= 360.0f;
    // A frame of 0.02 s closes a fifth of the remaining angle; from 0.1 s on the car takes the
    // full turn without overshooting.
    const float t = std::clamp(Engine::Clock::Current().DeltaTime() * kAngleLerpFactor, 0.0f, 1.0f);
    transform.SetLocalEulerAngles({0.0f, current + t * diff, 0.0f});
    Clear(car);
}

void TrafficModule::Clear(CarView* car) {
    const Engine::Vector3 at = car->GetTransform().Position();
    auto near = [&](Engine::Vector3 point) {
        // Height is left out, so a player high above the road still hides the car below.
        return std::hypot(point.x - at.x, point.z - at.z) < kClearance;
    };
    bool hidden = _gameManager->Player != nullptr && near(_gameManager->Player->Position());
    if (const Engine::RenderWorld* world = Engine::RenderWorld::TryCurrent(); world != nullptr && !hidden)
        if (const Engine::Camera* camera = world->MainCamera())
            hidden = near(camera->GetTransform().Position());
    Engine::GameObject& object = car->GetGameObject();
    // Touches the object only when its state has to change.
    if (object.ActiveSelf() == hidden) object.SetActive(!hidden);
}

void TrafficModule::Dispose() {
    // A car hidden by the player stays hidden: the next stage shows it again once it is clear.
    for (std::vector<CarView*>& cars : _cars) cars.clear();
    if (!_subscribed) return;
    _timer->POST_TICK.Remove(Action<>::Of<&TrafficModule::TimerOnPOST_TICK>(this));
    _subscribed = false;
}

} // namespace Game::Modules
