#pragma once
// What the bot can see: the screen as a player sees it. It finds the game through the start-up
// component of the scene, reads which screen is up, finds buttons by their place on the screen
// and projects the enemies through the main camera, leaving out the ones the fog hides (farther
// from the fog centre, at their own height, than the fog radius + 2, until the helicopter is down).
// The helicopter and its parachutists are drawn above the fog, so it sees them wherever they are on
// the screen. Beside the mini-game road the fog is drawn open over the road, so there it goes by
// the fog as drawn, and it sees which enemy has turned its gun on the character. It never changes
// the game.
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"

#include <vector>

namespace Engine {
class GameObject;
class Scene;
struct RaycastResult;
} // namespace Engine
namespace Injection {
class Context;
}
namespace Game {
class GameManager;
class GameStartBehaviour;
class UnitController;
} // namespace Game
namespace Game::States {
class GameState;
}
namespace Game::UI {
class GameView;
}
namespace Game::UI::Hud {
class BaseHud;
}

namespace Game::Bot {

// An enemy in sight: where its body is on the screen (pixels from the bottom-left corner).
struct Sighting {
    UnitController* unit = nullptr;
    Engine::Vector2 screen;
};

class BotEyes {
public:
    static constexpr float kFogMargin = 2.0f;

    explicit BotEyes(Engine::Scene& scene);
    ~BotEyes();
    BotEyes(const BotEyes&) = delete;
    BotEyes& operator=(const BotEyes&) = delete;

    // The game's root context, or null before start-up.
    Injection::Context* Root();
    // Null until the initialise state has made the hub.
    GameManager* Hub();
    States::GameState* CurrentState();
    UI::GameView* View();

    // The screen rectangle of the button `name` on the HUD view of type T, when that HUD is up
    // and the button is shown and can be pressed.
    template <class T>
    bool FindButton(const char* name, Engine::Rect& rect) {
        return FindButton(FindHud<T>(), name, rect);
    }
    template <class T>
    bool IsHudUp() {
        return IsUp(FindHud<T>());
    }

    // The enemies out of the fog that are alive and on the screen, in the hub's order.
    void LookAtField(std::vector<Sighting>& out);
    // The tutorial's hints in front of the camera: where each one's hand points, in pixels, kept on
    // the screen.
    void LookAtHints(std::vector<Engine::Vector2>& out);
    // The mini-game's enemies beside the road that are alive and on the screen, left out where the
    // fog is drawn closed over them (the road's fog is drawn apart from the arena's ring).
    void LookAtRoad(std::vector<Sighting>& out);
    // Whether the enemy has turned its gun on the player's character.
    bool IsAimingAtPlayer(const UnitController& enemy);
    // Where the helicopter's body is on the screen, when it is there.
    bool LookAtHelicopter(Engine::Vector2& out);
    // Whether a tap at this point would land on the on-screen UI.
    bool IsOverUi(Engine::Vector2 point) const;

private:
    template <class T>
    UI::Hud::BaseHud* FindHud() {
        for (UI::Hud::BaseHud* hud : Huds())
            if (dynamic_cast<T*>(hud) != nullptr) return hud;
        return nullptr;
    }
    const std::vector<UI::Hud::BaseHud*>& Huds();
    static bool IsUp(const UI::Hud::BaseHud* hud);
    static bool FindButton(const UI::Hud::BaseHud* hud, const char* name, Engine::Rect& rect);
    static bool IsHidden(const GameManager& hub, const UnitController& unit);
    static bool IsHiddenByDrawnFog(const UnitController& unit);
    template <class Hidden>
    void LookAt(std::vector<Sighting>& out, float bodyHeight, Hidden hidden);

    Engine::Scene& _scene;
    GameStartBehaviour* _start = nullptr;
    mutable std::vector<Engine::RaycastResult> _uiHits; // kept to reuse its storage
};

} // namespace Game::Bot
