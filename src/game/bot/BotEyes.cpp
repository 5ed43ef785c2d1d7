#include "game/bot/BotEyes.h"

#include "arena/fog/FogController.h"
#include "arena/helicopter/HelicopterController.h"
#include "arena/helicopter/HelicopterView.h"
#include "arena/units/UnitController.h"
#include "arena/units/UnitView.h"
#include "core/injection/Context.h"
#include "core/states/GameStateManager.h"
#include "game/GameStartBehaviour.h"
#include "game/manager/GameManager.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "ui/GameView.h"
#include "ui/hud/BaseHud.h"

namespace Game::Bot {

namespace {
const std::vector<UI::Hud::BaseHud*> kNoHuds;
}

BotEyes::BotEyes(Engine::Scene& scene) : _scene(scene) {}

BotEyes::~BotEyes() = default;

Injection::Context* BotEyes::Root() {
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

bool BotEyes::IsHidden(const GameManager& hub, const UnitController& unit) {
    if (hub.Fog == nullptr) return false;
    if (hub.Helicopter != nullptr && hub.Helicopter->IsDestroy()) return false;
    const Engine::Vector3 position = unit.Position();
    const Engine::Vector3 centre = hub.Fog->GetPosition(position.y);
    return Engine::Vector3::Distance(position, centre) > hub.Fog->FogRadius() + kFogMargin;
}

void BotEyes::LookAtField(std::vector<Sighting>& out) {
    out.clear();
    GameManager* hub = Hub();
    UI::GameView* view = View();
    Engine::Screen* screen = Engine::Screen::TryCurrent();
    if (hub == nullptr || view == nullptr || view->Camera() == nullptr || screen == nullptr) return;
    const Engine::Camera& camera = *view->Camera();
    const float width = static_cast<float>(screen->Width());
    const float height = static_cast<float>(screen->Height());
    for (UnitController* enemy : hub->Enemies) {
        if (!enemy->IsAlive() || IsHidden(*hub, *enemy)) continue;
        // Half-way between the feet and the head: the widest part of the body.
        const Engine::Vector3 body = (enemy->Position() + enemy->View()->GetHeadPosition()) * 0.5f;
        const Engine::Vector3 point = camera.WorldToScreenPoint(body);
        if (point.z <= 0.0f || point.x < 0.0f || point.y < 0.0f || point.x > width || point.y > height)
            continue;
        out.push_back({enemy, {point.x, point.y}});
    }
}

bool BotEyes::LookAtHelicopter(Engine::Vector2& out) {
    GameManager* hub = Hub();
    UI::GameView* view = View();
    Engine::Screen* screen = Engine::Screen::TryCurrent();
    if (hub == nullptr || hub->Helicopter == nullptr || view == nullptr || view->Camera() == nullptr ||
        screen == nullptr)
        return false;
    const HelicopterView* helicopter = hub->Helicopter->View();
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
    if (events == nullptr) return false;
    events->RaycastAll(point, _uiHits);
    return !_uiHits.empty();
}

} // namespace Game::Bot
