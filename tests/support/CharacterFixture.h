#pragma once
// The shipped character templates (player, enemy, weapons) loaded into a headless engine, with the
// scene components registered and the layers named as the scene names them. Spawn copies a
// template and runs a frame, so the copy has started (rest pose and hit zones recorded).
#include "support/GameFixture.h"

#include "arena/units/UnitView.h"
#include "game/GameComponents.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Transform.h"

#include <string>

namespace TestSupport {

class CharacterFixture : public GameFixture {
protected:
    CharacterFixture() {
        Game::RegisterAllComponents();
        Engine::Layers::SetName(8, "Unit");
        Engine::Layers::SetName(9, "Floor");
        Engine::Layers::SetName(10, "Player");
        Engine::Layers::SetName(11, "DiedUnit");
        Engine::SceneLoader loader(GetScene(), resources.Root().string());
        for (const char* file : {"Weapons", "Player", "Enemy"}) loader.LoadTemplates(file);
    }

    Game::UnitView* Spawn(const std::string& templateName, Engine::Vector3 position = {}) {
        Engine::GameObject* original = GetScene().FindTemplate(templateName);
        EXPECT_NE(original, nullptr) << templateName;
        if (!original) return nullptr;
        Engine::GameObject* copy = GetScene().Instantiate(*original);
        copy->GetTransform().SetPosition(position);
        Frames(1);
        return copy->GetComponent<Game::UnitView>();
    }
};

} // namespace TestSupport
