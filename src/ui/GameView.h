#pragma once
// The scene's root view, on the start-up object: it holds the HUD views, the level view and the
// camera orbit, and offers the game's ray casts. The level view's object carries the level
// modules' views.
#include "platform/scene/Component.h"

namespace Game::UI {

class GameView : public Engine::Component {
public:
    // The object whose components are the level modules' views.
    Engine::GameObject* LevelObject() const { return _levelObject; }
    void SetLevelObject(Engine::GameObject* level) { _levelObject = level; }

    void RemapReferences(const Engine::ReferenceMap& map) override;

private:
    Engine::GameObject* _levelObject = nullptr;
};

} // namespace Game::UI
