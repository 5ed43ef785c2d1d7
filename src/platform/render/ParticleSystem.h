#pragma once
// A simple particle emitter: particles leave the object in a cone around its +Z with a start
// speed, size, colour and lifetime (each drawn between a minimum and a maximum), fall with a
// multiple of gravity and fade out as they age. Emission runs for Duration() seconds (looping or
// not) at a rate per second plus bursts at set times; Emit(n) adds particles at once at any time.
//
// The render world simulates every enabled system once a frame after the updates, in scaled game
// time. Deactivating the object forgets its particles; activating it again replays the system from
// the start when it plays on awake, which is what a pooled effect expects.
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/RenderSlot.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

enum class ParticleSpace { Local, World };

struct ParticleBurst {
    float time;
    int count;
};

struct Particle {
    Vector3 position; // in the system's simulation space
    Vector3 velocity;
    float age;
    float lifetime;
    float size;
    Color color; // at birth
};

class ParticleSystem final : public Component {
public:
    static constexpr float kGravity = 9.81f;

    ParticleSystem();
    ParticleSystem(const ParticleSystem& other);
    ~ParticleSystem() override;

    static void Describe(ComponentType<ParticleSystem>& t);

    float Duration() const { return _duration; }
    void SetDuration(float seconds);
    bool Looping() const { return _looping; }
    void SetLooping(bool looping) { _looping = looping; }
    // False: drawn clear of the fog (scene field "Fog", true by default).
    bool Fog() const { return _fog; }
    void SetFog(bool fog) { _fog = fog; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    void SetStartLifetime(float seconds) { SetStartLifetime(seconds, seconds); }
    void SetStartLifetime(float min, float max);
    void SetStartSpeed(float speed) { SetStartSpeed(speed, speed); }
    void SetStartSpeed(float min, float max);
    void SetStartSize(float size) { SetStartSize(size, size); }
    void SetStartSize(float min, float max);
    void SetStartColor(Color color) { _startColor = color; }
    Color StartColor() const { return _startColor; }
    float GravityModifier() const { return _gravityModifier; }
    void SetGravityModifier(float modifier) { _gravityModifier = modifier; }
    // Particles a second while emitting.
    float EmissionRate() const { return _emissionRate; }
    void SetEmissionRate(float rate) { _emissionRate = rate; }
    // Bursts at a time within the duration, once a cycle.
    void AddBurst(float time, int count);
    void ClearBursts() { _bursts.clear(); }
    const std::vector<ParticleBurst>& Bursts() const { return _bursts; }
    int MaxParticles() const { return _maxParticles; }
    void SetMaxParticles(int count) { _maxParticles = count; }
    // Half-angle of the emission cone, degrees; 0 shoots straight along +Z.
    void SetConeAngle(float degrees) { _coneAngle = degrees; }
    // Particles start anywhere within this distance of the object.
    void SetShapeRadius(float radius) { _shapeRadius = radius; }
    ParticleSpace SimulationSpace() const { return _space; }
    void SetSimulationSpace(ParticleSpace space) { _space = space; }
    bool FadeOut() const { return _fadeOut; }
    void SetFadeOut(bool fade) { _fadeOut = fade; }
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string name) { _sprite = std::move(name); }
    void SetRandomSeed(std::uint32_t seed) { _random = seed ? seed : 1u; }

    // Starts emitting from the beginning of the cycle; does nothing while already emitting. Makes room
    // for PeakParticles() at once, so a pooled effect that has played once never grows again.
    void Play();
    // The most particles the settings can keep alive at once (bursts and emission over a lifetime),
    // at most MaxParticles().
    int PeakParticles() const;
    // Stops emitting; the particles alive play out unless `clear`.
    void Stop(bool clear = false);
    void Clear() { _particles.clear(); }
    void Emit(int count);
    // From Play until it was stopped (or finished emitting) and its last particle died.
    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _emitting; }
    bool IsAlive() const { return _emitting || !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }
    // Seconds into the current cycle.
    float PlaybackTime() const { return _playTime; }

    Vector3 WorldPosition(const Particle& p) const;
    Color CurrentColor(const Particle& p) const;

    // Advances by `dt` seconds: ages and moves particles, then emits.
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    float Random01();
    float RandomRange(float min, float max) { return min + (max - min) * Random01(); }
    void Spawn();

    float _duration = 5.0f;
    bool _looping = true;
    bool _fog = true;
    bool _playOnAwake = true;
    float _lifetimeMin = 5.0f, _lifetimeMax = 5.0f;
    float _speedMin = 5.0f, _speedMax = 5.0f;
    float _sizeMin = 1.0f, _sizeMax = 1.0f;
    Color _startColor = Color::White();
    float _gravityModifier = 0.0f;
    float _emissionRate = 10.0f;
    std::vector<ParticleBurst> _bursts; // sorted by time
    int _maxParticles = 1000;
    float _coneAngle = 25.0f;
    float _shapeRadius = 0.0f;
    ParticleSpace _space = ParticleSpace::World;
    bool _fadeOut = true;
    std::string _sprite;

    std::vector<Particle> _particles;
    float _playTime = 0.0f;
    float _emitCarry = 0.0f;
    std::size_t _nextBurst = 0;
    bool _playing = false;
    bool _emitting = false;
    std::uint32_t _random = 0x2545F491u;
    RenderSlot _slot;
};

} // namespace Engine
