/*
 * Runs an emitter in steps: Simulate() ages and moves the living particles, then spawns new ones
 * from the rate and the bursts that have come due. Play() rewinds the cycle and Stop() ends
 * emission. "Playing" outlasts "emitting" until the last particle has died. Spawning draws its
 * numbers from one seeded generator, so the number and order of the draws shape the effect.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/render/RenderWorld.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

ParticleSystem::ParticleSystem() {
    SetReceivesFrameCalls(false);
}

// Settings travel (the fog switch too); the particles and the playing state do not.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Component(o), _duration(o._duration), _looping(o._looping), _fog(o._fog), _playOnAwake(o._playOnAwake),
      _lifetimeMin(o._lifetimeMin), _lifetimeMax(o._lifetimeMax), _speedMin(o._speedMin),
      _speedMax(o._speedMax), _sizeMin(o._sizeMin), _sizeMax(o._sizeMax), _startColor(o._startColor),
      _gravityModifier(o._gravityModifier), _emissionRate(o._emissionRate), _bursts(o._bursts),
      _maxParticles(o._maxParticles), _coneAngle(o._coneAngle), _shapeRadius(o._shapeRadius),
      _space(o._space), _fadeOut(o._fadeOut), _sprite(o._sprite), _random(o._random) {}

ParticleSystem::~ParticleSystem() {
    RenderWorld::Leave(*this);
}

void ParticleSystem::OnEnable() {
    RenderWorld::Join(*this);
    if (_playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    RenderWorld::Leave(*this);
    // Also ends emission, without which Play() would return early on the next OnEnable() and the
    // effect would not restart.
    Stop(true);
}

void ParticleSystem::SetDuration(float seconds) {
    Ensure(seconds > 0.0f, "ParticleSystem::SetDuration(): the duration must be positive");
    _duration = seconds;
}

void ParticleSystem::SetStartLifetime(float min, float max) {
    Ensure(min > 0.0f && max >= min, "ParticleSystem::SetStartLifetime(): need 0 < min <= max");
    _lifetimeMin = min;
    _lifetimeMax = max;
}

void ParticleSystem::SetStartSpeed(float min, float max) {
    _speedMin = min;
    _speedMax = max;
}

void ParticleSystem::SetStartSize(float min, float max) {
    _sizeMin = min;
    _sizeMax = max;
}

void ParticleSystem::AddBurst(float time, int count) {
    ParticleBurst burst{time, count};
    // Keeps the bursts sorted, as Simulate() walks them with a single cursor; bursts at equal
    // times stay in the order they were added.
    auto at = std::upper_bound(_bursts.begin(), _bursts.end(), time,
                               [](float t, const ParticleBurst& b) { return t < b.time; });
    _bursts.insert(at, burst);
}

void ParticleSystem::Play() {
    // Tests emission and not `_playing`, so a stopped system can start again while its old
    // particles are still fading.
    if (_emitting) return;
    _playing = true;
    _emitting = true;
    _playTime = 0.0f;
    _emitCarry = 0.0f;
    _nextBurst = 0;
    _particles.reserve(static_cast<std::size_t>(PeakParticles()));
}

int ParticleSystem::PeakParticles() const {
    int burst = 0;
    for (const ParticleBurst& b : _bursts) burst += b.count;
    // A looping system's bursts of several cycles live together when particles outlast a cycle.
    const float cycles = _looping ? std::ceil(_lifetimeMax / _duration) : 1.0f;
    // With a rate of 10, a lifetime of 5 and a looping duration of 2, a burst of 20 counts
    // ceil(2.5) = 3 times: 60 + 50 + 1 = 111.
    const float emitting = _looping ? _lifetimeMax : std::fmin(_lifetimeMax, _duration);
    const float peak = static_cast<float>(burst) * cycles + std::ceil(_emissionRate * emitting) + 1.0f;
    // Capped while still a float, so a huge estimate never reaches the conversion to int.
    return static_cast<int>(std::fmin(peak, static_cast<float>(_maxParticles)));
}

void ParticleSystem::Stop(bool clear) {
    _emitting = false;
    if (clear) Clear();
    if (_particles.empty()) _playing = false;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

float ParticleSystem::Random01() {
    // xorshift32: cheap, and the same seed replays the same effect.
    _random ^= _random << 13;
    _random ^= _random >> 17;
    _random ^= _random << 5;
    // The top 24 bits fit a float exactly, and dividing by 2^24 keeps the result below 1.
    return static_cast<float>(_random >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Spawn() {
    if (static_cast<int>(_particles.size()) >= _maxParticles) return;
    float cosMax = std::cos(Mathf::Clamp(_coneAngle, 0.0f, 180.0f) * kDeg2Rad);
    // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone; an even
    // angle would crowd them around the axis.
    float cosTheta = RandomRange(cosMax, 1.0f);
    float sinTheta = std::sqrt(std::fmax(0.0f, 1.0f - cosTheta * cosTheta));
    float phi = RandomRange(0.0f, 2.0f * kPi);
    Vector3 direction{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
    Vector3 offset;
    if (_shapeRadius > 0.0f) {
        // Braces fix the order of the three draws from left to right, which a replay from the same
        // seed relies on.
        Vector3 d{RandomRange(-1, 1), RandomRange(-1, 1), RandomRange(-1, 1)};
        // The cube root evens out the density: half the radius encloses 1/8 of the volume, and a
        // draw of 0.125 lands exactly there.
        offset = d.Normalized() * (_shapeRadius * std::cbrt(Random01()));
    }
    float speed = RandomRange(_speedMin, _speedMax);
    Particle p{};
    if (_space == ParticleSpace::World) {
        const Transform& t = GetTransform();
        // Placed once at birth, so moving the object later leaves the particle behind; local
        // particles follow it through WorldPosition().
        p.position = t.TransformPoint(offset);
        p.velocity = t.TransformDirection(direction) * speed;
    } else {
        p.position = offset;
        p.velocity = direction * speed;
    }
    p.age = 0.0f;
    p.lifetime = RandomRange(_lifetimeMin, _lifetimeMax);
    p.size = RandomRange(_sizeMin, _sizeMax);
    p.color = _startColor;
    _particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    Vector3 gravity = Vector3::Down() * (kGravity * _gravityModifier);
    if (_space == ParticleSpace::Local && _gravityModifier != 0.0f)
        gravity = GetTransform().InverseTransformDirection(gravity);
    for (std::size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and `i` stays put, so it is handled next; the order
            // of particles is not kept.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }

    float remaining = dt;
    // Splits `dt` at the end of a cycle: with duration 2, time 1.75 and `dt` 0.5, it runs 0.25 to
    // the end, rewinds and runs 0.25 more.
    while (_emitting && remaining > 0.0f) {
        float step = std::fmin(remaining, _duration - _playTime);
        _playTime += step;
        remaining -= step;
        _emitCarry += _emissionRate * step;
        int count = static_cast<int>(_emitCarry);
        // Keeps the fraction for later steps: 10 a second over 0.25 s makes 2.5, so 2 spawn and
        // 0.5 carries over.
        _emitCarry -= static_cast<float>(count);
        Emit(count);
        // Comes before the rewind, so a burst set exactly at the duration still fires.
        while (_nextBurst < _bursts.size() && _bursts[_nextBurst].time <= _playTime)
            Emit(_bursts[_nextBurst++].count);
        if (_playTime >= _duration) {
            if (_looping) {
                _playTime = 0.0f;
                _nextBurst = 0;
            } else {
                _emitting = false;
            }
        }
    }
    if (!_emitting && _particles.empty()) _playing = false;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return _space == ParticleSpace::World ? p.position : GetTransform().TransformPoint(p.position);
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    if (!_fadeOut) return p.color;
    // Computed from the alpha at birth, so fading does not build up between calls: alpha 0.8 at
    // age 1 of 4 gives 0.6.
    return p.color.WithAlpha(p.color.a * (1.0f - Mathf::Clamp01(p.age / p.lifetime)));
}

} // namespace Engine
