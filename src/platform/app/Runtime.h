#pragma once
// The engine of one run: the clock, the scene, the frame loop and every service that takes part in
// the frame (input, UI events, physics, animation, tweens, the render world, floating texts, sound), each
// made current for the run's lifetime. The window runner and the headless runner both drive a
// Runtime; tests build one to get a complete engine in a line.
#include "platform/time/Clock.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Engine {

class AnimationSystem;
class AudioSystem;
class EngineLoop;
class EventSystem;
class FloatingTextDisplay;
class Input;
class PhysicsWorld;
class Random;
class RenderWorld;
class Scene;
class Screen;
class ShaderGlobals;
class TweenManager;

class Runtime {
public:
    // Order of the services in each frame phase.
    static constexpr int kPhysicsOrder = 100;
    static constexpr int kAnimationOrder = 100;
    static constexpr int kTweenOrder = 200;
    static constexpr int kRenderWorldOrder = 300;
    static constexpr int kFloatingTextOrder = 310;
    static constexpr int kAudioOrder = 400;
    static constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

    // Headless: time moves only in Step(); the wall clock starts at `wallClockStartMs`.
    static std::unique_ptr<Runtime> CreateHeadless(std::int64_t wallClockStartMs);
    // Real time, for a window.
    static std::unique_ptr<Runtime> CreateRealTime();

    explicit Runtime(std::unique_ptr<TimeSource> source);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Clock& GetClock() { return *_clock; }
    Random& GetRandom() { return *_random; }
    Scene& GetScene() { return *_scene; }
    EngineLoop& Loop() { return *_loop; }
    Input& GetInput() { return *_input; }
    Screen& GetScreen() { return *_screen; }
    EventSystem& GetEventSystem() { return *_eventSystem; }
    PhysicsWorld& GetPhysics() { return *_physics; }
    TweenManager& GetTweens() { return *_tweens; }
    RenderWorld& GetRenderWorld() { return *_renderWorld; }
    ShaderGlobals& GetShaderGlobals() { return *_shaderGlobals; }
    FloatingTextDisplay& GetFloatingTexts() { return *_floatingTexts; }
    // Silent (a NullAudioDevice) until a runner gives it a real output.
    AudioSystem& GetAudio() { return *_audio; }
    // The manual source of a headless runtime, else null.
    ManualTimeSource* ManualTime() { return _manualTime; }

    // One frame at the source's current time: input, UI clicks, then the engine loop.
    void Frame();
    // Headless: advance virtual time by `seconds`, then run one frame.
    void Step(double seconds);

private:
    template <class T>
    using Scoped = std::optional<typename Current<T>::Scope>;

    // Scopes are declared before the services so the services go first and still find each other
    // current while they are torn down.
    Scoped<Clock> _clockScope;
    Scoped<Random> _randomScope;
    Scoped<Screen> _screenScope;
    Scoped<Input> _inputScope;
    Scoped<ShaderGlobals> _shaderGlobalsScope;
    Scoped<RenderWorld> _renderWorldScope;
    Scoped<EventSystem> _eventSystemScope;
    Scoped<FloatingTextDisplay> _floatingTextsScope;
    Scoped<PhysicsWorld> _physicsScope;
    Scoped<AnimationSystem> _animationScope;
    Scoped<TweenManager> _tweensScope;
    Scoped<AudioSystem> _audioScope;
    Scoped<Scene> _sceneScope;

    ManualTimeSource* _manualTime = nullptr;
    std::unique_ptr<Clock> _clock;
    std::unique_ptr<Random> _random;
    std::unique_ptr<Screen> _screen;
    std::unique_ptr<Input> _input;
    std::unique_ptr<ShaderGlobals> _shaderGlobals;
    std::unique_ptr<RenderWorld> _renderWorld;
    std::unique_ptr<EventSystem> _eventSystem;
    std::unique_ptr<FloatingTextDisplay> _floatingTexts;
    std::unique_ptr<PhysicsWorld> _physics;
    std::unique_ptr<AnimationSystem> _animation;
    std::unique_ptr<TweenManager> _tweens;
    std::unique_ptr<AudioSystem> _audio;
    std::unique_ptr<Scene> _scene;
    std::unique_ptr<EngineLoop> _loop;
};

} // namespace Engine
