// Rendering figures on the software renderer (Mesa's llvmpipe through SDL's offscreen driver, held
// to OpenGL ES 3.0) at 540 x 960: a busy arena of 40 skinned characters composed of boxes,
// capsules, cylinders and spheres (two body meshes, three material slots each, every renderer with
// its own colours), 60 props of four composed kinds, 200 live particles in four effects, the floor,
// the fog ring and a small HUD. Each frame runs the engine, moves the characters' limbs, draws and
// waits for the GPU. Reported: frames per second, draw calls and triangles a frame, and heap
// allocations a frame. Set SDL_VIDEODRIVER or LIBGL_ALWAYS_SOFTWARE yourself to measure elsewhere;
// FOGSHOT_BENCH_SCREENSHOT=file.png keeps the last frame.
#include "AllocationCounter.h"

#include "platform/app/Runtime.h"
#include "platform/gl/RenderStats.h"
#include "platform/gl/WindowRunner.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/ShaderGlobals.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/text/FloatingTextDisplay.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace Engine;

constexpr int kCharacters = 40;
constexpr int kProps = 60;
constexpr int kEffects = 4;
constexpr int kParticlesPerEffect = 50;
// One radius drives the fog values, the camera's distance and the circles the characters walk, so
// changing it moves all three. The props do not follow it: their distances are fixed in Build.
constexpr float kFogRadius = 6.0f;

// Bones: 0 hips, 1 chest, 2 head, 3 left arm, 4 right arm, 5 left leg, 6 right leg.
constexpr int kBones = 7;
// Each position is relative to the parent bone, so heights add up along the chain: the head sits
// at 0.9 + 0.35 + 0.55 = 1.8 above the unit's origin.
const Vector3 kBonePositions[kBones] = {{0, 0.9f, 0},     {0, 0.35f, 0},  {0, 0.55f, 0}, {-0.32f, 0.2f, 0},
                                        {0.32f, 0.2f, 0}, {-0.12f, 0, 0}, {0.12f, 0, 0}};
// A parent must come before its children, because Build looks it up among the bones it has already
// made. -1 hangs the bone on the unit itself.
const int kBoneParents[kBones] = {-1, 0, 1, 1, 1, 0, 0};

// A low-poly body in its bones' spaces: submesh 0 skin, 1 shirt, 2 trousers.
MeshPtr BodyMesh(bool broad) {
    MeshBuilder b;
    // Only the hips and the torso depend on the build. The torso is stretched sideways by width *
    // 2.4, which is 1.008 for the broad body and 0.864 for the other.
    float width = broad ? 0.42f : 0.36f;
    // The last two arguments are the submesh and the bone, here trousers on the hips. The matrix
    // places the part relative to that bone, not to the body's origin.
    b.Add(*Primitives::Box(), Matrix4x4::TRS({0, -0.05f, 0}, Quaternion::Identity(), {width, 0.25f, 0.24f}),
          2, 0);
    b.Add(*Primitives::Capsule(0.2f, 0.6f, 10, 2),
          Matrix4x4::TRS({0, 0.1f, 0}, Quaternion::Identity(), {width * 2.4f, 1, 1}), 1, 1);
    b.Add(*Primitives::Sphere(0.16f, 10, 6),
          Matrix4x4::TRS({0, 0.08f, 0}, Quaternion::Identity(), Vector3::One()), 0, 2);
    // Side 0 takes bones 3 and 5, side 1 takes 4 and 6. Both sides use the same matrices, since
    // the bones' own positions separate left from right. Each limb is shifted down by about half
    // its length, so it swings from its upper end.
    for (int side = 0; side < 2; ++side) {
        b.Add(*Primitives::Cylinder(0.07f, 0.55f, 8),
              Matrix4x4::TRS({0, -0.27f, 0}, Quaternion::Identity(), Vector3::One()), 1, 3 + side);
        b.Add(*Primitives::Cylinder(0.09f, 0.85f, 8),
              Matrix4x4::TRS({0, -0.42f, 0}, Quaternion::Identity(), Vector3::One()), 2, 5 + side);
    }
    return b.Build(broad ? "Man" : "Woman");
}

// Every kind fills submeshes 0 and 1, matching the two materials Build gives each prop. A kind
// with a third submesh would need a third material there.
MeshPtr PropMesh(int kind) {
    MeshBuilder b;
    switch (kind) {
    case 0: // crate
        b.Add(*Primitives::Box(), Matrix4x4::TRS({0, 0.4f, 0}, Quaternion::Identity(), {0.8f, 0.8f, 0.8f}),
              0);
        // The band is 0.04 wider than the crate, so it stands out by 0.02 on each side and its
        // faces do not coincide with the crate's, which would flicker.
        b.Add(*Primitives::Box(), Matrix4x4::TRS({0, 0.4f, 0}, Quaternion::Identity(), {0.84f, 0.12f, 0.84f}),
              1);
        break;
    case 1: // barrel
        b.Add(*Primitives::Cylinder(0.35f, 1.0f, 12),
              Matrix4x4::TRS({0, 0.5f, 0}, Quaternion::Identity(), Vector3::One()), 0);
        b.Add(*Primitives::Cylinder(0.37f, 0.08f, 12),
              Matrix4x4::TRS({0, 0.8f, 0}, Quaternion::Identity(), Vector3::One()), 1);
        break;
    case 2: // car
        b.Add(*Primitives::Box(), Matrix4x4::TRS({0, 0.45f, 0}, Quaternion::Identity(), {1.7f, 0.5f, 3.8f}),
              0);
        b.Add(*Primitives::Box(),
              Matrix4x4::TRS({0, 0.9f, -0.2f}, Quaternion::Identity(), {1.5f, 0.45f, 2.0f}), 1);
        // i % 2 picks the side and i / 2 the end: wheel 1 lands at x 0.8, z -1.2 and wheel 2 at x
        // -0.8, z 1.2. The quarter turn about z lays the cylinder's axis across the car.
        for (int i = 0; i < 4; ++i)
            b.Add(*Primitives::Cylinder(0.3f, 0.25f, 10),
                  Matrix4x4::TRS({i % 2 ? 0.8f : -0.8f, 0.3f, i / 2 ? 1.2f : -1.2f},
                                 Quaternion::Euler(0, 0, 90), Vector3::One()),
                  1);
        break;
    default: // bench
        b.Add(*Primitives::Box(), Matrix4x4::TRS({0, 0.45f, 0}, Quaternion::Identity(), {1.6f, 0.08f, 0.45f}),
              0);
        for (int i = 0; i < 2; ++i)
            b.Add(*Primitives::Box(),
                  Matrix4x4::TRS({i ? 0.7f : -0.7f, 0.22f, 0}, Quaternion::Identity(), {0.08f, 0.45f, 0.4f}),
                  1);
        break;
    }
    return b.Build("Prop");
}

// Makes a new material on each call, even for equal colours, so Build ends up with 40 * 3 + 60 * 2
// + 1 = 241 separate ones.
std::shared_ptr<Material> Paint(Color c) {
    return std::make_shared<Material>("Paint", c);
}

// The pointers refer to transforms of objects made in the scene and are not owned here. Their
// order is that of kBonePositions, and Frame relies on it for the limbs and for reaching the unit
// through bone 0.
struct Character {
    std::vector<Transform*> bones;
    float phase;
};

class Arena {
public:
    // error is written only when the window cannot open, so the caller must set it to null first.
    // In that case no scene is built and Frame must not be called.
    explicit Arena(const char*& error) {
        // The software renderer unless told otherwise: these are the figures of a machine without a GPU.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // The final 0 keeps a variable that is already set, so values from the shell win. The
        // variables have to be in place before the runner opens its window.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        setenv("MESA_GL_VERSION_OVERRIDE", "3.3", 0);
        setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
        runtime = Runtime::CreateHeadless(0);
        WindowRunnerOptions options;
        options.hidden = true;
        options.targetFrameRate = 0;
        runner = std::make_unique<WindowRunner>(options);
        if (!runner->Open()) {
            error = runner->Error().c_str();
            return;
        }
        Build();
    }

    // t is the running time in seconds, not a step. The pose depends only on t and the character's
    // phase, while the engine advances by its own fixed step.
    void Frame(float t) {
        for (Character& c : characters) {
            // The swing runs between -35 and 35 degrees, and a full cycle takes 2 pi / 8, about
            // 0.79 seconds.
            float swing = std::sin(t * 8.0f + c.phase) * 35.0f;
            // The left arm goes with the right leg and the right arm with the left leg, as in
            // walking.
            c.bones[3]->SetLocalEulerAngles({swing, 0, 0});
            c.bones[4]->SetLocalEulerAngles({-swing, 0, 0});
            c.bones[5]->SetLocalEulerAngles({-swing, 0, 0});
            c.bones[6]->SetLocalEulerAngles({swing, 0, 0});
            Transform& root = *c.bones[0]->Parent();
            float angle = c.phase + t * 0.3f;
            // The phase does not change, so each character keeps its own radius, between 1.8 and
            // 5.4, inside the fog radius of 6.
            float r = kFogRadius * (0.3f + 0.6f * std::fabs(std::sin(c.phase * 3.1f)));
            root.SetPositionAndRotation({std::cos(angle) * r, 0, std::sin(angle) * r},
                                        Quaternion::Euler(0, -angle * kRad2Deg, 0));
        }
        // The poses are set before the step and the step comes before drawing, so the image shows
        // this frame's state. Finish comes last, so that the measured time includes the rendering
        // and not just the issuing of commands.
        runtime->Step(Runtime::kHeadlessFrameSeconds);
        runner->RenderFrame();
        runner->Present();
        runner->Finish();
    }

    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<WindowRunner> runner;

private:
    void Build() {
        Scene& scene = runtime->GetScene();
        ShaderGlobals& globals = runtime->GetShaderGlobals();
        globals.SetVector("_FogPosition", {0, -8, 0, -0.3f});
        globals.SetFloat("_FogRadius", kFogRadius);
        globals.SetFloat("_FogFactor", kFogRadius);
        globals.SetFloat("_FogDistance", 2.0f);

        // The player's view: on the pedestal outside the circle, looking at its centre.
        GameObject* eye = scene.CreateGameObject("Camera");
        eye->GetTransform().SetPosition({0, 4.5f, -(kFogRadius + 5.0f)});
        // The direction depends on where the camera stands, so this must follow SetPosition.
        eye->GetTransform().LookAt({0, 0, 0});
        auto* camera = eye->AddComponent<Camera>();
        camera->SetMain(true);
        camera->SetFieldOfView(60);

        GameObject* floor = scene.CreateGameObject("Floor");
        floor->AddComponent<MeshRenderer>(Primitives::Plane(60, 60),
                                          std::vector<MaterialPtr>{Paint({0.5f, 0.5f, 0.48f})});

        // All characters share these two meshes, even indices the broad one and odd the other, 20
        // each.
        MeshPtr bodies[2] = {BodyMesh(true), BodyMesh(false)};
        for (int i = 0; i < kCharacters; ++i) {
            GameObject* unit = scene.CreateGameObject("Unit");
            Character c;
            c.phase = static_cast<float>(i) * 0.7f;
            for (int b = 0; b < kBones; ++b) {
                Transform* parent = kBoneParents[b] < 0 ? &unit->GetTransform()
                                                        : c.bones[static_cast<std::size_t>(kBoneParents[b])];
                GameObject* bone = scene.CreateGameObject("Bone", parent);
                bone->GetTransform().SetLocalPosition(kBonePositions[b]);
                c.bones.push_back(&bone->GetTransform());
            }
            auto* skin = unit->AddComponent<SkinnedMeshRenderer>();
            skin->SetMesh(bodies[i % 2]);
            // The order must match the bone numbers BodyMesh gave its parts, or limbs would follow
            // the wrong bones.
            skin->SetBones(c.bones);
            skin->SetRootBone(c.bones[0]);
            // The order is that of the submeshes: skin, shirt, trousers. The shirt runs from (0.2,
            // 0.3, 0.7) for the first character to (0.785, 0.3, 0.31) for the last.
            skin->SetMaterials({Paint({0.93f, 0.75f, 0.6f}),
                                Paint({0.2f + 0.015f * i, 0.3f, 0.7f - 0.01f * i}),
                                Paint({0.25f, 0.25f, 0.3f})});
            characters.push_back(c);
        }

        MeshPtr props[4] = {PropMesh(0), PropMesh(1), PropMesh(2), PropMesh(3)};
        for (int i = 0; i < kProps; ++i) {
            GameObject* prop = scene.CreateGameObject("Prop");
            // This is the golden angle in radians, about 137.5 degrees, which spreads the props
            // around the centre without lining them up.
            float angle = static_cast<float>(i) * 2.39996f;
            // The distance repeats every ten props, from 2.0 to 13.7. Remainders 0 to 3 give at
            // most 5.9, so 24 props stand inside the fog radius and 36 beyond it.
            float r = 2.0f + static_cast<float>(i % 10) * 1.3f;
            prop->GetTransform().SetPosition({std::cos(angle) * r, 0, std::sin(angle) * r});
            prop->GetTransform().SetEulerAngles({0, static_cast<float>(i) * 37.0f, 0});
            prop->AddComponent<MeshRenderer>(
                props[i % 4],
                std::vector<MaterialPtr>{Paint({0.6f, 0.45f, 0.25f}), Paint({0.3f, 0.3f, 0.32f})});
        }

        for (int i = 0; i < kEffects; ++i) {
            GameObject* effect = scene.CreateGameObject("Smoke");
            effect->GetTransform().SetPosition({-3.0f + 2.0f * i, 0.5f, 1.0f});
            effect->GetTransform().SetEulerAngles({-90, 0, 0});
            auto* p = effect->AddComponent<ParticleSystem>();
            p->SetStartLifetime(1.0f);
            p->SetEmissionRate(static_cast<float>(kParticlesPerEffect));
            p->SetMaxParticles(kParticlesPerEffect);
            p->SetStartSpeed(1.0f, 2.0f);
            p->SetStartSize(0.3f, 0.6f);
            p->SetStartColor({0.9f, 0.9f, 0.9f, 0.7f});
            // Emitting the full number at once fills the effect from the start. After that, 50 a
            // second with a lifetime of one second keeps it near its maximum of 50.
            p->Emit(kParticlesPerEffect);
        }

        GameObject* canvas = scene.CreateGameObject("Hud");
        canvas->AddComponent<Canvas>();
        auto widget = [&](Vector2 anchor, Vector2 position, Vector2 size, Color color) {
            GameObject* o = scene.CreateGameObject("Widget", &canvas->GetTransform());
            auto* rect = o->AddComponent<RectTransform>();
            rect->SetAnchors(anchor, anchor);
            rect->SetSizeDelta(size);
            rect->SetAnchoredPosition(position);
            o->AddComponent<Image>()->SetColor(color);
            return o;
        };
        widget({0.5f, 1}, {0, -120}, {700, 40}, {0, 0, 0, 0.5f});
        // Zero alpha makes the label's background invisible, leaving the text.
        GameObject* label = widget({0.5f, 1}, {0, -200}, {600, 80}, {0, 0, 0, 0});
        auto* text = label->AddComponent<Text>();
        text->SetText("Level: 3");
        text->SetFontSize(56);
        text->SetAlignment(TextAnchor::MiddleCenter);
    }

    std::vector<Character> characters;
};

void BM_RenderBusyArena(benchmark::State& state) {
    const char* error = nullptr;
    Arena arena(error);
    if (error) {
        state.SkipWithError(error);
        return;
    }
    float t = 0.0f;
    // t carries on into the measured loop, so the motion does not jump between the two.
    for (int i = 0; i < 30; ++i) arena.Frame(t += 1.0f / 60.0f); // warm-up: uploads, particles alive
    // Opened after the warm-up, so allocations made by building the arena and by first use are
    // left out.
    Bench::AllocationScope allocations;
    for (auto _ : state) arena.Frame(t += 1.0f / 60.0f);
    // These figures describe the last frame alone, not an average over the run.
    const RenderStats& stats = arena.runner->LastFrameStats();
    auto frames = static_cast<double>(state.iterations());
    // A rate counter is divided by the elapsed time: 120 frames in 4 seconds report 30.
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["allocs/frame"] = static_cast<double>(allocations.Count()) / frames;
    state.SetLabel(arena.runner->GlDescription());
    if (const char* shot = std::getenv("FOGSHOT_BENCH_SCREENSHOT")) arena.runner->SaveScreenshot(shot);
}
// Wall-clock time is used because llvmpipe rasterises on threads of its own, and the processor
// time of this thread would miss that work.
BENCHMARK(BM_RenderBusyArena)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
