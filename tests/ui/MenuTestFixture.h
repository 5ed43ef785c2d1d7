#pragma once
// The shipped scene booted into the menu, with the pieces the menu tests look at.
#include "core/injection/Context.h"
#include "core/states/GameStateManager.h"
#include "game/GameStartBehaviour.h"
#include "game/manager/GameManager.h"
#include "game/states/GameMenuState.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "support/GameFixture.h"
#include "ui/HudManager.h"
#include "ui/hud/MenuHudMediator.h"
#include "ui/hud/MenuHudView.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string_view>

class MenuTest : public TestSupport::GameFixture {
protected:
    MenuTest() {
        BootMainScene();
        start = GetScene().Find("Game")->GetComponent<Game::GameStartBehaviour>();
    }

    Injection::Context& Root() { return *start->Context(); }
    Game::GameManager& Hub() { return *Root().Get<Game::GameManager>(); }
    Game::States::GameStateManager& States() { return *Root().Get<Game::States::GameStateManager>(); }
    Game::UI::Hud::MenuHudView& View() {
        return *GetScene().Find("Hud/Menu")->GetComponent<Game::UI::Hud::MenuHudView>();
    }
    Engine::Button& ButtonAt(std::string_view path) {
        return *GetScene().Find(path)->GetComponent<Engine::Button>();
    }
    // The menu shown again from the model as it is now (a fresh menu state, as the start-up enters it).
    void ReenterMenu() { States().SwitchToState(std::make_unique<Game::States::GameMenuState>()); }
    // The saved model's JSON from the settings store.
    nlohmann::json Saved() { return nlohmann::json::parse(store->GetString("model").value_or("null")); }

    Game::GameStartBehaviour* start = nullptr;
};
