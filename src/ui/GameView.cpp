/*
 * Turns screen points into rays and tests rays against chosen sets of physics layers. The public
 * casts differ only in the mask they hand to Cast. Start must run before the floor, unit, item and
 * player casts, because until then their masks are empty and select no layer.
 */
#include "ui/GameView.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "ui/CameraOrbit.h"
#include "ui/hud/BaseHud.h"

namespace Game::UI {

GameView::GameView() = default;

void GameView::Describe(Engine::ComponentType<GameView>& t) {
    t.Field("Huds", &GameView::_huds)
        .Field("Level", &GameView::_level)
        .Field("CameraOrbit", &GameView::_cameraOrbit)
        .Field("Camera", &GameView::_camera);
}

// Null entries are skipped, so the result can be shorter than Huds() and its indexes need not
// match.
std::vector<Hud::IHud*> GameView::AllHuds() const {
    std::vector<Hud::IHud*> huds;
    huds.reserve(_huds.size());
    for (Hud::BaseHud* hud : _huds)
        if (hud) huds.push_back(hud);
    return huds;
}

void GameView::Start() {
    using Engine::Layers;
    _floorLayer = {Layers::GetMask({kFloorName})};
    // Units and both kinds of item share one mask, so whichever is nearer along the ray is the
    // hit: a unit standing in front of an item hides it.
    _itemAndEnemyLayer = {Layers::GetMask({kUnitName, kItemNameNoCollide, kItemNameCollide})};
    _unitLayer = {Layers::GetMask({kUnitName})};
    _playerLayer = {Layers::GetMask({kPlayerName})};
}

Engine::Ray GameView::GetScreenRay(Engine::Vector2 position) const {
    Engine::Ensure(_camera != nullptr, "GameView::GetScreenRay(): the view has no camera");
    return _camera->ScreenPointToRay({position.x, position.y, 0.0f});
}

bool GameView::Cast(const Engine::Ray& ray, Engine::RaycastHit& hit, Engine::LayerMask mask) {
    return Engine::PhysicsWorld::Current().Raycast(ray, hit, kRayDistance, mask);
}

bool GameView::RaycastAll(const Engine::Ray& ray, Engine::RaycastHit& hit) const {
    // Uses a fixed mask, so unlike the other casts it does not depend on Start.
    return Cast(ray, hit, Engine::PhysicsWorld::kDefaultRaycastLayers);
}

bool GameView::RaycastFloor(const Engine::Ray& ray, Engine::RaycastHit& hit) const {
    return Cast(ray, hit, _floorLayer);
}

bool GameView::RaycastEnemy(const Engine::Ray& ray, Engine::RaycastHit& hit) const {
    return Cast(ray, hit, _unitLayer);
}

bool GameView::RaycastItemAndEnemy(const Engine::Ray& ray, Engine::RaycastHit& hit) const {
    return Cast(ray, hit, _itemAndEnemyLayer);
}

bool GameView::RaycastPlayer(const Engine::Ray& ray, Engine::RaycastHit& hit) const {
    return Cast(ray, hit, _playerLayer);
}

} // namespace Game::UI
