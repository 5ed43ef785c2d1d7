/*
 * Answers the phases' questions about the running game, reading it anew at each call except for
 * the start-up component, which is kept once found. Root leads to the hub and the state manager,
 * View to the camera and the HUDs; until the game has got that far the answers are null, false or
 * empty. The Look methods project world positions through the view's camera into screen pixels.
 */
#include "game/bot/BotEyes.h"

#include "arena/fog/FogController.h"
#include "arena/helicopter/HelicopterController.h"
#include "arena/helicopter/HelicopterView.h"
#include "arena/units/PlayerController.h"
#include "arena/units/UnitController.h"
#include "arena/units/UnitView.h"
#include "core/injection/Context.h"
#include "core/states/GameStateManager.h"
#include "game/GameStartBehaviour.h"
#include "game/manager/GameManager.h"
#include "guidance/HintModuleView.h"
#include "guidance/HintView.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/ShaderGlobals.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "ui/GameView.h"
#include "ui/hud/BaseHud.h"

#include <algorithm>
#include <cmath>

namespace Game::Bot {

namespace {
// Huds returns a reference, so the empty answer needs an object that outlives the call.
const std::vector<UI::Hud::BaseHud*> kNoHuds;
// Within about 15 degrees of the line to the player: the gun points at the character.
constexpr float kAimingCosine = 0.966f;
constexpr float kChestHeight = 0.8f; // of the way from the feet to the head
} // namespace

BotEyes::BotEyes(Engine::Scene& scene) : _scene(scene) {}

BotEyes::~BotEyes() = default;

Injection::Context* BotEyes::Root() {
    // Only the scene's root objects are asked, on each call until one of them has the component.
    if (_start == nullptr) {
        for (Engine::GameObject* root : _scene.RootObjects()) {
            _start = root->GetComponent<GameStartBehaviour>();
            if (_start != nullptr) break;
        }
    }
    return _start != nullptr ? _start->Context() : nullptr;
}

GameManager* BotEyes::Hub() {
    Injection::Context* root = Root();
    return root != nullptr && root->Has<GameManager>() ? root->Get<GameManager>() : nullptr;
}

States::GameState* BotEyes::CurrentState() {
    Injection::Context* root = Root();
    if (root == nullptr || !root->Has<States::GameStateManager>()) return nullptr;
    return root->Get<States::GameStateManager>()->Current();
}

UI::GameView* BotEyes::View() {
    // Root is called for its side effect too: it fills _start, which the next line dereferences.
    if (Root() == nullptr) return nullptr;
    return _start->GetGameObject().GetComponent<UI::GameView>();
}

const std::vector<UI::Hud::BaseHud*>& BotEyes::Huds() {
    UI::GameView* view = View();
    return view != nullptr ? view->Huds() : kNoHuds;
}

bool BotEyes::IsUp(const UI::Hud::BaseHud* hud) {
    return hud != nullptr && hud->GetGameObject().ActiveInHierarchy();
}

// A button with no area is refused after `rect` has been written, so `rect` means something only
// when the result is true.
bool BotEyes::FindButton(const UI::Hud::BaseHud* hud, const char* name, Engine::Rect& rect) {
    if (!IsUp(hud)) return false;
    Engine::Transform* child = hud->GetTransform().Find(name);
    if (child == nullptr || !child->GetGameObject().ActiveInHierarchy()) return false;
    auto* button = child->GetGameObject().GetComponent<Engine::Button>();
    auto* place = child->GetGameObject().GetComponent<Engine::RectTransform>();
    if (button == nullptr || place == nullptr || !button->Enabled() || !button->Interactable()) return false;
    rect = place->ScreenRect();
    return rect.width > 0.0f && rect.height > 0.0f;
}

// With a fog radius of 10, a unit 11.5 from the centre is still seen and one at 12.5 is not. With
// no fog, or once the helicopter is destroyed, nothing is hidden.
bool BotEyes::IsHidden(const GameManager& hub, const UnitController& unit) {
    if (hub.Fog == nullptr) return false;
    if (hub.Helicopter != nullptr && hub.Helicopter->IsDestroy()) return false;
    const Engine::Vector3 position = unit.Position();
    const Engine::Vector3 centre = hub.Fog->GetPosition(position.y);
    return Engine::Vector3::Distance(position, centre) > hub.Fog->FogRadius() + kFogMargin;
}

// `hidden` brings the fog rule and `bodyHeight` the aim point on the line from feet to head: feet
// at 0 and head at 1.8 give 0.9 for 0.5 and 1.44 for 0.8. `out` is emptied before the checks, so a
// game that is not ready leaves no old sightings in it.
template <class Hidden>
void BotEyes::LookAt(std::vector<Sighting>& out, float bodyHeight, Hidden hidden) {
    out.clear();
    GameManager* hub = Hub();
    UI::GameView* view = View();
    Engine::Screen* screen = Engine::Screen::TryCurrent();
    if (hub == nullptr || view == nullptr || view->Camera() == nullptr || screen == nullptr) return;
    const Engine::Camera& camera = *view->Camera();
    const float width = static_cast<float>(screen->Width());
    const float height = static_cast<float>(screen->Height());
    for (UnitController* enemy : hub->Enemies) {
        if (!enemy->IsAlive() || hidden(*hub, *enemy)) continue;
        const Engine::Vector3 body =
            Engine::Vector3::LerpUnclamped(enemy->Position(), enemy->View()->GetHeadPosition(), bodyHeight);
        const Engine::Vector3 point = camera.WorldToScreenPoint(body);
        // Behind the camera z is not positive, and x and y could still look like a place on the
        // screen.
        if (point.z <= 0.0f || point.x < 0.0f || point.y < 0.0f || point.x > width || point.y > height)
            continue;
        out.push_back({enemy, {point.x, point.y}});
    }
}

// Unlike enemies, hints beyond the edge are moved onto the screen, not dropped: at a width of 540,
// x = 600 becomes 539.
void BotEyes::LookAtHints(std::vector<Engine::Vector2>& out) {
    out.clear();
    UI::GameView* view = View();
    Engine::Screen* screen = Engine::Screen::TryCurrent();
    if (view == nullptr || view->Camera() == nullptr || view->LevelObject() == nullptr || screen == nullptr)
        return;
    const auto* hints = view->LevelObject()->GetComponent<Modules::HintModuleView>();
    if (hints == nullptr || hints->Content() == nullptr) return;
    const float width = static_cast<float>(screen->Width());
    const float height = static_cast<float>(screen->Height());
    for (const Engine::Transform* child : hints->Content()->Children()) {
        if (!child->GetGameObject().ActiveInHierarchy() ||
            child->GetGameObject().GetComponent<Modules::HintView>() == nullptr)
            continue;
        const Engine::Vector3 point = view->Camera()->WorldToScreenPoint(child->Position());
        // Must come before the clamp, which would turn a point behind the camera into a plausible
        // place to tap.
        if (point.z <= 0.0f) continue;
        // A target above the picture still shows the hand below it: the edge is where one taps.
        out.push_back({std::clamp(point.x, 1.0f, width - 1.0f), std::clamp(point.y, 1.0f, height - 1.0f)});
    }
}

void BotEyes::LookAtField(std::vector<Sighting>& out) {
    // Half-way between the feet and the head: the widest part of a runner's enlarged hit zones.
    LookAt(out, 0.5f, [](const GameManager& hub, const UnitController& unit) { return IsHidden(hub, unit); });
}

void BotEyes::LookAtRoad(std::vector<Sighting>& out) {
    // The chest: beside the road the hit zones keep their size, and half-way up falls between the
    // legs or the hips and the chest.
    LookAt(out, kChestHeight,
           [](const GameManager&, const UnitController& unit) { return IsHiddenByDrawnFog(unit); });
}

// Goes by the values given to the shaders and measures on the ground plane, so height does not
// matter. With no globals nothing counts as hidden.
bool BotEyes::IsHiddenByDrawnFog(const UnitController& unit) {
    const Engine::ShaderGlobals* globals = Engine::ShaderGlobals::TryCurrent();
    if (globals == nullptr) return false;
    const Engine::Vector4 centre = globals->GetVector(FogController::kFogPosition);
    const float radius = globals->GetFloat(FogController::kFogRadius, FogController::kMaxRadius);
    const Engine::Vector3 position = unit.Position();
    const float dx = position.x - centre.x;
    const float dz = position.z - centre.z;
    return std::sqrt(dx * dx + dz * dz) > radius + kFogMargin;
}

// Compares directions on the ground plane. For an enemy facing +z, a player 1 to the side and 4
// ahead gives 0.970 and counts as aimed at; 1 to the side and 3 ahead gives 0.949 and does not.
bool BotEyes::IsAimingAtPlayer(const UnitController& enemy) {
    GameManager* hub = Hub();
    if (hub == nullptr || hub->Player == nullptr || !enemy.IsAlive()) return false;
    const Engine::Vector3 forward = enemy.View()->GetTransform().Forward();
    Engine::Vector3 towards = hub->Player->Position() - enemy.Position();
    towards.y = 0.0f;
    const Engine::Vector3 facing{forward.x, 0.0f, forward.z};
    // A player at the enemy's own spot, or a view facing straight up, leaves no direction to
    // normalise.
    if (towards.Magnitude() < 1e-3f || facing.Magnitude() < 1e-3f) return false;
    return Engine::Vector3::Dot(facing.Normalized(), towards.Normalized()) >= kAimingCosine;
}

// `out` is written only when the result is true.
bool BotEyes::LookAtHelicopter(Engine::Vector2& out) {
    GameManager* hub = Hub();
    UI::GameView* view = View();
    Engine::Screen* screen = Engine::Screen::TryCurrent();
    if (hub == nullptr || hub->Helicopter == nullptr || view == nullptr || view->Camera() == nullptr ||
        screen == nullptr)
        return false;
    const HelicopterView* helicopter = hub->Helicopter->View();
    // front() below needs at least one collider.
    if (!helicopter->GetGameObject().ActiveInHierarchy() || helicopter->Colliders().empty()) return false;
    // The first hit collider is the cabin, the biggest part.
    const Engine::Vector3 body = helicopter->Colliders().front()->WorldCenter();
    const Engine::Vector3 point = view->Camera()->WorldToScreenPoint(body);
    if (point.z <= 0.0f || point.x < 0.0f || point.y < 0.0f ||
        point.x > static_cast<float>(screen->Width()) || point.y > static_cast<float>(screen->Height()))
        return false;
    out = {point.x, point.y};
    return true;
}

bool BotEyes::IsOverUi(Engine::Vector2 point) const {
    Engine::EventSystem* events = Engine::EventSystem::TryCurrent();
    // Without an event system there is no UI to catch the tap.
    if (events == nullptr) return false;
    events->RaycastAll(point, _uiHits);
    return !_uiHits.empty();
}

} // namespace Game::Bot
