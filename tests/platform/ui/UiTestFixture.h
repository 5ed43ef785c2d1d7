/*
 * Gives a UI test its own scene, screen and event system, and a way to step scripted input through
 * them. The constructor connects the script to the input and makes the canvas. A test then adds
 * widgets with Widget(), and either queues pointer steps and calls Frame() to have them processed,
 * or reads rectangles and compares them with SameRect().
 */
#pragma once
// A screen, an event system, input fed by a script and a canvas to put widgets on.
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        input.SetSource(&script);
        canvas = scene.CreateGameObject("Canvas")->AddComponent<Engine::Canvas>();
    }

    // Tests fill this by position, so the order of the fields matters. The size is added to the
    // span between the anchors: {0, 0} with anchors {0, 0} and {1, 1} fills the parent.
    struct Layout {
        Engine::Vector2 anchorMin{0.5f, 0.5f};
        Engine::Vector2 anchorMax{0.5f, 0.5f};
        Engine::Vector2 pivot{0.5f, 0.5f};
        Engine::Vector2 position;
        Engine::Vector2 size{100.0f, 100.0f};
    };
    // An image widget under `parent` (the canvas when null).
    Engine::GameObject* Widget(const char* name, const Layout& layout, Engine::GameObject* parent = nullptr) {
        Engine::GameObject* o =
            scene.CreateGameObject(name, &(parent ? parent : &canvas->GetGameObject())->GetTransform());
        auto* rect = o->AddComponent<Engine::RectTransform>();
        rect->SetAnchors(layout.anchorMin, layout.anchorMax);
        rect->SetPivot(layout.pivot);
        rect->SetSizeDelta(layout.size);
        rect->SetAnchoredPosition(layout.position);
        // The image makes the widget a raycast target, so it can be hit without any further
        // component.
        o->AddComponent<Engine::Image>();
        return o;
    }
    void Frame() {
        // The input has to take the next script step before the event system acts on it. The scene
        // itself is not updated here.
        input.BeginFrame();
        events.Process(input);
    }

    Engine::Scene scene;
    // A scope refers to the object declared just above it. Members are destroyed in reverse order,
    // so the scope ends first.
    Engine::Scene::Scope sceneScope{scene};
    Engine::Screen screen{1080, 1920};
    Engine::Screen::Scope screenScope{screen};
    Engine::EventSystem events;
    Engine::EventSystem::Scope eventsScope{events};
    Engine::Input input;
    Engine::ScriptedInput script;
    Engine::Canvas* canvas = nullptr;
};

inline testing::AssertionResult SameRect(Engine::Rect actual, Engine::Rect expected,
                                         float tolerance = 1e-3f) {
    // A NaN fails these comparisons and so counts as a mismatch.
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.width - expected.width) <= tolerance &&
        std::fabs(actual.height - expected.height) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "rect (" << actual.x << ", " << actual.y << ", " << actual.width << " x " << actual.height
           << ") expected (" << expected.x << ", " << expected.y << ", " << expected.width << " x "
           << expected.height << ")";
}
