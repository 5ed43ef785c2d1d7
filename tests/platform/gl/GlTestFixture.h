/*
 * Base class for tests that draw a scene and look at the pixels. Building the fixture creates a
 * headless runtime, SetUp opens a hidden window over it, and a test then fills the scene with the
 * helpers, calls Render and reads colours from the captured image. The software driver settings
 * have to be in the environment before the window opens. The references to the scene, screen and
 * other services point into the runtime the fixture owns.
 */
#pragma once
// A headless runtime and a hidden 540 x 960 window on Mesa's software renderer, held to what a
// phone has (OpenGL ES 3.0, or desktop GL 3.3 core). Tests skip when no GL context can be made here.
#include "platform/app/Runtime.h"
#include "platform/gl/FrameTimes.h"
#include "platform/gl/PixelImage.h"
#include "platform/gl/RenderStats.h"
#include "platform/gl/WindowRunner.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Screen.h"
#include "platform/render/ShaderGlobals.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/text/FloatingTextDisplay.h"
#include "platform/time/Clock.h"
#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

class GlTest : public ::testing::Test {
protected:
    // Byte-identical frames on every machine: the offscreen driver and llvmpipe, whatever display
    // or GPU there is.
    static void UseSoftwareGl() {
        // The last argument of 1 replaces a value that is already set, so the settings of the
        // machine or the test runner cannot change the picture.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        setenv("MESA_GL_VERSION_OVERRIDE", "3.3", 1);
        setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 1);
    }

    void SetUp() override {
        UseSoftwareGl();
        Engine::WindowRunnerOptions options;
        options.hidden = true;
        options.targetFrameRate = 0;
        runner = std::make_unique<Engine::WindowRunner>(options);
        // A skip raised in SetUp also keeps the test body from running, so the helpers can count
        // on an open window.
        if (!runner->Open()) GTEST_SKIP() << "no GL context: " << runner->Error();
    }

    Engine::PixelImage Render() {
        runner->RenderFrame();
        return runner->Capture();
    }

    // Pixels are from the bottom-left, as screen points are.
    static Engine::Color PixelAt(const Engine::PixelImage& image, float x, float y) {
        // Image rows count from the top while y counts from the bottom: in a 960-high image y = 0
        // is row 959. The fraction is cut off and the range is not checked here, so the point must
        // lie inside the image.
        int px = static_cast<int>(x), py = image.height - 1 - static_cast<int>(y);
        const std::uint8_t* p = image.At(px, py);
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f};
    }
    Engine::Color PixelAtWorld(const Engine::PixelImage& image, const Engine::Camera& camera,
                               Engine::Vector3 world) {
        // The camera projects to the screen's pixels, so the image must be a capture of that
        // screen at the same size.
        Engine::Vector3 s = camera.WorldToScreenPoint(world);
        return PixelAt(image, s.x, s.y);
    }
    // The default tolerance of 0.03 allows about 7 of 255 steps in a channel. Alpha is left out,
    // as PixelAt sets it to 1.
    static bool Close(Engine::Color a, Engine::Color b, float tolerance = 0.03f) {
        return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
               std::fabs(a.b - b.b) <= tolerance;
    }

    Engine::Camera* AddCamera(Engine::Vector3 position, Engine::Vector3 lookAt) {
        Engine::GameObject* o = scene.CreateGameObject("Camera");
        o->GetTransform().SetPosition(position);
        // LookAt works from the current position, so the position has to be set first.
        o->GetTransform().LookAt(lookAt);
        auto* camera = o->AddComponent<Engine::Camera>();
        camera->SetMain(true);
        return camera;
    }
    Engine::MeshRenderer* AddMesh(Engine::MeshPtr mesh, Engine::Color color, Engine::Vector3 position,
                                  Engine::Vector3 euler = {},
                                  Engine::Vector3 scale = Engine::Vector3::One()) {
        Engine::GameObject* o = scene.CreateGameObject("Mesh");
        o->GetTransform().SetPosition(position);
        o->GetTransform().SetEulerAngles(euler);
        o->GetTransform().SetLocalScale(scale);
        // A new material for each mesh, so changing one mesh's colour leaves the others as they
        // are.
        auto material = std::make_shared<Engine::Material>("Surface", color);
        return o->AddComponent<Engine::MeshRenderer>(std::move(mesh),
                                                     std::vector<Engine::MaterialPtr>{material});
    }
    // The fog circle as the game's fog controller writes it.
    void SetFog(float x, float z, float radius) {
        globals.SetVector("_FogPosition", {x, -8.0f, z, -0.3f});
        globals.SetFloat("_FogRadius", radius);
        globals.SetFloat("_FogFactor", radius);
        globals.SetFloat("_FogDistance", 2.0f);
    }

    // Declared first because the references below are bound through it while the fixture is being
    // built. The runner comes last and so is destroyed first, while the runtime still exists.
    std::unique_ptr<Engine::Runtime> runtime = Engine::Runtime::CreateHeadless(0);
    Engine::Scene& scene = runtime->GetScene();
    Engine::Screen& screen = runtime->GetScreen();
    Engine::ShaderGlobals& globals = runtime->GetShaderGlobals();
    Engine::EventSystem& events = runtime->GetEventSystem();
    Engine::FloatingTextDisplay& texts = runtime->GetFloatingTexts();
    // Empty until SetUp, so Render cannot be called from a derived fixture's constructor.
    std::unique_ptr<Engine::WindowRunner> runner;
};
