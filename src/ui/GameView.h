#pragma once
// The scene's root view, on the start-up object next to GameStartBehaviour. It holds every HUD
// view of the scene (Huds), the level view's object (Level, whose components are the level
// modules' views), the orbit camera and the main camera, and offers the game's physics ray casts:
// each looks up to kRayDistance along the ray on its layers, ignores triggers and reports the
// nearest hit. The layer masks are worked out when the view starts, from the layer names the scene
// file gives.
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"

#include <string_view>
#include <vector>

namespace Engine {
class Camera;
}

namespace Game::UI::Hud {
class BaseHud;
class IHud;
} // namespace Game::UI::Hud

namespace Game::UI {

class CameraOrbit;

class GameView : public Engine::Component {
public:
    static constexpr std::string_view kFloorName = "Floor";
    static constexpr std::string_view kItemNameNoCollide = "ItemNoCollide";
    static constexpr std::string_view kItemNameCollide = "ItemCollide";
    static constexpr std::string_view kUnitName = "Unit";
    static constexpr std::string_view kPlayerName = "Player";
    static constexpr float kRayDistance = 100.0f;

    GameView();
    GameView(const GameView& other) = default;
    static void Describe(Engine::ComponentType<GameView>& t);

    // The HUD views in scene order.
    std::vector<Hud::IHud*> AllHuds() const;
    const std::vector<Hud::BaseHud*>& Huds() const { return _huds; }
    void SetHuds(std::vector<Hud::BaseHud*> huds) { _huds = std::move(huds); }

    // The level view's object: the level modules find their views among its components.
    Engine::GameObject* LevelObject() const { return _level; }
    void SetLevelObject(Engine::GameObject* level) { _level = level; }
    UI::CameraOrbit* CameraOrbit() const { return _cameraOrbit; }
    void SetCameraOrbit(UI::CameraOrbit* orbit) { _cameraOrbit = orbit; }
    Engine::Camera* Camera() const { return _camera; }
    void SetCamera(Engine::Camera* camera) { _camera = camera; }

    // The main camera's ray through the screen point (pixels from the bottom-left corner).
    Engine::Ray GetScreenRay(Engine::Vector2 position) const;

    // Every layer but "Ignore Raycast".
    bool RaycastAll(const Engine::Ray& ray, Engine::RaycastHit& hit) const;
    bool RaycastFloor(const Engine::Ray& ray, Engine::RaycastHit& hit) const;
    bool RaycastEnemy(const Engine::Ray& ray, Engine::RaycastHit& hit) const;
    bool RaycastItemAndEnemy(const Engine::Ray& ray, Engine::RaycastHit& hit) const;
    bool RaycastPlayer(const Engine::Ray& ray, Engine::RaycastHit& hit) const;

    void Start() override;

private:
    static bool Cast(const Engine::Ray& ray, Engine::RaycastHit& hit, Engine::LayerMask mask);

    std::vector<Hud::BaseHud*> _huds;
    Engine::GameObject* _level = nullptr;
    UI::CameraOrbit* _cameraOrbit = nullptr;
    Engine::Camera* _camera = nullptr;

    Engine::LayerMask _floorLayer = Engine::LayerMask::Nothing();
    Engine::LayerMask _itemAndEnemyLayer = Engine::LayerMask::Nothing();
    Engine::LayerMask _unitLayer = Engine::LayerMask::Nothing();
    Engine::LayerMask _playerLayer = Engine::LayerMask::Nothing();
};

} // namespace Game::UI
