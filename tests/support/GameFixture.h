#pragma once
// A headless engine with the shipped assets and a fresh data folder, for game tests: everything a
// run makes current (data folder, settings store, publisher service, resources, deferred deletes,
// the runtime's clock, scene, input and UI events) lives here. BootMainScene() loads the shipped
// scene and runs its first frame, which starts the game up to the menu; Tap() presses and releases
// the pointer at a screen point through the input path a finger takes.
#include "core/lifetime/DeferredDelete.h"
#include "platform/app/EngineLoop.h"
#include "platform/app/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/JsonLineSpool.h"
#include "platform/services/VTManager.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Resources.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/RectTransform.h"
#include "support/MainScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace TestSupport {

inline std::filesystem::path FreshFolder(const std::string& tag) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = tag + "-" + (info ? std::string(info->test_suite_name()) + "." + info->name() : "x");
    auto dir = std::filesystem::temp_directory_path() / "fogshot-tests" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

class GameFixture : public ::testing::Test {
protected:
    GameFixture()
        : data(FreshFolder("data")), dataScope(data), store(Engine::SettingsStore::OpenIn(data)), storeScope(*store),
          publisher(data.Path() / Engine::JsonLineSpool::kAnalyticsFolder), publisherScope(publisher),
          resources(Engine::Resources::FindRoot()),
          resourcesScope(resources), deferredScope(deferred),
          runtime(Engine::Runtime::CreateHeadless(1'700'000'000'000)) {
        runtime->Loop().AddEndOfFrame([this] { deferred.Flush(); });
        runtime->GetInput().SetSource(&script);
        previousCapture = Engine::Logger::SetCapture(
            [this](Engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    ~GameFixture() override {
        Engine::Logger::SetCapture(previousCapture);
        deferred.Flush();
        runtime.reset();
        deferred.Flush();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->Step(Engine::Runtime::kHeadlessFrameSeconds);
    }
    Engine::Scene& GetScene() { return runtime->GetScene(); }
    // Loads the shipped scene; nothing runs until the next frame.
    std::vector<Engine::GameObject*> LoadMainScene() { return TestSupport::LoadMainScene(GetScene()); }
    // Loads the shipped scene and runs the first frame: the game starts up into the menu.
    void BootMainScene() {
        LoadMainScene();
        Frames(1);
    }
    // The centre of a widget's rectangle, in screen pixels.
    Engine::Vector2 ScreenCenter(Engine::GameObject& widget) {
        Engine::Rect rect = widget.GetComponent<Engine::RectTransform>()->ScreenRect();
        return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    }
    // A press in one frame and its release in the next, as a quick tap arrives.
    void Tap(Engine::Vector2 screenPoint) {
        script.Tap(screenPoint);
        Frames(2);
    }
    // Index of the first log line containing `text`, or -1.
    int LogIndexOf(const std::string& text) const {
        for (std::size_t i = 0; i < log.size(); ++i)
            if (log[i].find(text) != std::string::npos) return static_cast<int>(i);
        return -1;
    }

    Engine::DataDirectory data;
    Engine::DataDirectory::Scope dataScope;
    std::unique_ptr<Engine::SettingsStore> store;
    Engine::SettingsStore::Scope storeScope;
    Engine::VTManager publisher;
    Engine::VTManager::Scope publisherScope;
    // The engine's seeded generator (the arena re-seeds it at every start).
    Engine::Random random;
    Engine::Random::Scope randomScope{random};
    Engine::Resources resources;
    Engine::Resources::Scope resourcesScope;
    Game::Core::DeferredDelete deferred;
    Game::Core::DeferredDelete::Scope deferredScope;
    std::unique_ptr<Engine::Runtime> runtime;
    Engine::ScriptedInput script;
    std::vector<std::string> log;
    Engine::Logger::Capture previousCapture;
};

} // namespace TestSupport
