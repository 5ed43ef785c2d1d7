/*
 * Builds the services of a run, makes them current one by one, and registers those that take part
 * in the frame phases with the loop. A frame then flows from input through UI events into the
 * loop, which drives the clock, scene and systems. Construction order matters, since a service can
 * rely only on those made current before it, and teardown starts with the scene for the same
 * reason.
 */
#include "platform/app/Runtime.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/app/EngineLoop.h"
#include "platform/audio/AudioSystem.h"
#include "platform/base/DataError.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/random/Random.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Screen.h"
#include "platform/render/ShaderGlobals.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Resources.h"
#include "platform/text/FloatingTextDisplay.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/EventSystem.h"

namespace Engine {
namespace {

// The game's styles when a run's assets folder is current: a missing or bad style file stops the
// start like any other bad data.
std::vector<FloatingTextStyle> CurrentFloatingTextStyles() {
    // Resources is not created by the Runtime, so it must already be current when the Runtime is
    // constructed for the styles to load. Without it the display gets an empty list, and a run
    // with no assets folder can still start.
    const Resources* resources = Engine::Current<Resources>::TryGet();
    if (!resources) return {};
    std::string error;
    std::optional<std::filesystem::path> file = resources->Locate(FloatingTextStyle::kResource, &error);
    if (!file)
        throw DataError(std::string(FloatingTextStyle::kResource) +
                        ": the floating text styles are missing (" + error + ")");
    return FloatingTextStyle::LoadFile(*file);
}

} // namespace

std::unique_ptr<Runtime> Runtime::CreateHeadless(std::int64_t wallClockStartMs) {
    return std::make_unique<Runtime>(std::make_unique<ManualTimeSource>(wallClockStartMs));
}

std::unique_ptr<Runtime> Runtime::CreateRealTime() {
    return std::make_unique<Runtime>(std::make_unique<SystemTimeSource>());
}

Runtime::Runtime(std::unique_ptr<TimeSource> source) {
    // Taken before the source is moved into the clock, which leaves the unique_ptr empty but the
    // object at the same address. Null for other kinds of source, which is what Step() checks.
    _manualTime = dynamic_cast<ManualTimeSource*>(source.get());
    _clock = std::make_unique<Clock>(std::move(source));
    _clockScope.emplace(*_clock);
    // Seeded from the wall clock's millisecond like the game seeds itself, so a headless run repeats.
    _random = std::make_unique<Random>(_clock->WallClockMillisecond());
    _randomScope.emplace(*_random);
    _screen = std::make_unique<Screen>();
    _screenScope.emplace(*_screen);
    _input = std::make_unique<Input>();
    _inputScope.emplace(*_input);
    _shaderGlobals = std::make_unique<ShaderGlobals>();
    _shaderGlobalsScope.emplace(*_shaderGlobals);
    _renderWorld = std::make_unique<RenderWorld>();
    _renderWorldScope.emplace(*_renderWorld);
    _eventSystem = std::make_unique<EventSystem>();
    _eventSystemScope.emplace(*_eventSystem);
    _floatingTexts = std::make_unique<FloatingTextDisplay>(CurrentFloatingTextStyles());
    _floatingTextsScope.emplace(*_floatingTexts);
    _physics = std::make_unique<PhysicsWorld>();
    _physicsScope.emplace(*_physics);
    _animation = std::make_unique<AnimationSystem>(*_clock);
    _animationScope.emplace(*_animation);
    _tweens = std::make_unique<TweenManager>(*_clock);
    _tweensScope.emplace(*_tweens);
    _audio = std::make_unique<AudioSystem>(*_clock);
    _audioScope.emplace(*_audio);
    // The scene comes last: objects wake with every service already current.
    _scene = std::make_unique<Scene>();
    _sceneScope.emplace(*_scene);

    _loop = std::make_unique<EngineLoop>(*_clock, *_scene);
    // Physics and animation both have order 100, so adding physics first is what puts it ahead of
    // animation within a phase.
    _loop->AddSystem(*_physics, kPhysicsOrder);
    _loop->AddSystem(*_animation, kAnimationOrder);
    _loop->AddSystem(*_tweens, kTweenOrder);
    _loop->AddSystem(*_renderWorld, kRenderWorldOrder);
    _loop->AddSystem(*_floatingTexts, kFloatingTextOrder);
    _loop->AddSystem(*_audio, kAudioOrder);
}

Runtime::~Runtime() {
    // The scene goes first: its components leave the services they joined.
    _scene.reset();
    // The loop holds plain pointers to the services and actions that may refer to them, so it goes
    // while they still exist. Reverse member order alone would destroy the loop before the scene.
    _loop.reset();
}

void Runtime::Frame() {
    // Input comes first so that the event system processes this frame's input, and both are done
    // before any scene update runs.
    _input->BeginFrame();
    _eventSystem->Process(*_input);
    _loop->Frame();
}

void Runtime::Step(double seconds) {
    Ensure(_manualTime != nullptr, "Runtime::Step(): only a headless runtime moves time by hand");
    // Time has to move before Frame(), because the clock begins its frame inside the loop.
    _manualTime->Advance(seconds);
    Frame();
}

} // namespace Engine
