#pragma once
// Runs every tween of a run: moves, turns, scales and fades of scene objects, and any float, vector or
// colour reached through a getter and a setter, each over a duration with an easing curve, with
// loops, delays, call-backs, ids and sequences (see Tween.h for the handle API).
//
// Timing rules the game leans on:
// - nothing moves when a tween is made; its first update, even a zero-duration one, comes with the
//   next update of its phase, and a tween made inside a call-back first updates on the next pass;
// - normal-phase tweens update in AfterUpdate, late ones in AfterLateUpdate, each on the clock's
//   scaled frame time unless told to ignore the time scale;
// - a killed tween never calls back, and killing or creating tweens inside any call-back is safe;
// - a tween whose target object is freed dies with it, silently.
//
// Storage: tween records sit in contiguous per-phase arrays, handles reach them through a slot table,
// and setters are plain function pointers with a context, so updating running tweens allocates nothing.
#include "platform/base/Current.h"
#include "platform/base/FrameSystem.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/tween/Tween.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace Engine {

class Clock;
class Transform;

class TweenManager final : public FrameSystem {
public:
    using FloatGetter = float (*)(void* context);
    using FloatSetter = void (*)(void* context, float value);
    using Vector3Getter = Vector3 (*)(void* context);
    using Vector3Setter = void (*)(void* context, Vector3 value);
    using ColorGetter = Color (*)(void* context);
    using ColorSetter = void (*)(void* context, Color value);

    explicit TweenManager(Clock& clock);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager& Current() { return Engine::Current<TweenManager>::Get(); }
    using Scope = Engine::Current<TweenManager>::Scope;

    // Transform tweens: the transform is their target and they die with its object.
    Tween Move(Transform& transform, Vector3 position, float duration);
    Tween MoveX(Transform& transform, float x, float duration);
    Tween MoveY(Transform& transform, float y, float duration);
    Tween MoveZ(Transform& transform, float z, float duration);
    Tween LocalMove(Transform& transform, Vector3 position, float duration);
    Tween LocalMoveX(Transform& transform, float x, float duration);
    Tween LocalMoveY(Transform& transform, float y, float duration);
    Tween LocalMoveZ(Transform& transform, float z, float duration);
    // Euler targets turn each angle the shorter way; quaternion targets turn along the shortest arc.
    Tween Rotate(Transform& transform, Vector3 eulerAngles, float duration);
    Tween Rotate(Transform& transform, Quaternion rotation, float duration);
    Tween LocalRotate(Transform& transform, Vector3 eulerAngles, float duration);
    Tween LocalRotate(Transform& transform, Quaternion rotation, float duration);
    Tween Scale(Transform& transform, Vector3 scale, float duration);
    Tween Scale(Transform& transform, float scale, float duration) {
        return Scale(transform, {scale, scale, scale}, duration);
    }

    // Values through function pointers and a context: the cheapest form, nothing is allocated per update.
    Tween To(FloatGetter get, FloatSetter set, void* context, float end, float duration);
    Tween To(Vector3Getter get, Vector3Setter set, void* context, Vector3 end, float duration);
    Tween To(ColorGetter get, ColorSetter set, void* context, Color end, float duration);
    // Only the alpha of the colour changes; the rest is read back every update.
    Tween Fade(ColorGetter get, ColorSetter set, void* context, float alpha, float duration);
    // A float the caller keeps alive for as long as the tween runs.
    Tween To(float& value, float end, float duration);

    // Values through any callables.
    Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration);
    Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
    Tween Fade(std::function<Color()> get, std::function<void(Color)> set, float alpha, float duration);
    // Counts through the whole numbers in between (rounded).
    Tween ToInt(std::function<int()> get, std::function<void(int)> set, int end, float duration);

    // A tween that only waits: with OnUpdate and OnComplete it is a timed call.
    Tween Wait(float seconds);
    Sequence CreateSequence();

    // Each returns how many tweens it killed. Tweens inside sequences go only with their sequence.
    int Kill(const void* id);
    int KillTarget(const void* target);
    int KillAll();

    // Updates one phase. AfterUpdate and AfterLateUpdate call this with the clock's deltas.
    void Update(TweenPhase phase, float deltaTime, float unscaledDeltaTime);
    void AfterUpdate() override;
    void AfterLateUpdate() override;

    // Tweens not yet complete or killed (those inside sequences included).
    std::size_t ActiveCount() const;
    // Slots ready for new tweens.
    std::size_t FreeCount() const;
    // Makes room for `count` tweens so that creating them later does not allocate.
    void Reserve(std::size_t count);

    Ease DefaultEase() const { return _defaultEase; }
    void SetDefaultEase(Ease ease) { _defaultEase = ease; }

private:
    friend class Tween;
    friend class Sequence;
    friend struct TweenRecordAccess;
    struct Record;
    struct Slot;
    struct Extra;
    struct State;

    // The handle API, by slot.
    bool IsAlive(std::uint32_t slot, std::uint32_t generation) const;
    Record* Find(std::uint32_t slot, std::uint32_t generation);
    Slot& SlotOf(std::uint32_t slot);
    void SetPhase(std::uint32_t slot, TweenPhase phase);
    void SetLink(std::uint32_t slot, const GameObject& object);
    void SetCallback(std::uint32_t slot, bool complete, std::function<void()> action);
    void SequenceAdd(std::uint32_t sequence, std::uint32_t generation, float at, Tween tween, bool join);
    void SequenceAddCallback(std::uint32_t sequence, std::uint32_t generation, float at,
                             std::function<void()> action);
    float SequenceDuration(std::uint32_t sequence, std::uint32_t generation) const;

    Tween Create(int kind, void (*get)(), void (*set)(), void* context, const float* end, float duration);
    Tween CreateForTransform(int kind, void (*get)(), void (*set)(), Transform& transform, const float* end,
                             float duration);
    void KillSlot(std::uint32_t slot);
    void MoveRecord(std::uint32_t slot, int toPool);
    // Plays the tween in `slot` to `position` seconds; false when it ended (completed or killed).
    bool Goto(std::uint32_t slot, int pool, std::uint32_t index, float position);
    bool GotoSequence(std::uint32_t slot, int pool, std::uint32_t index, float position);
    void RunCallback(std::uint32_t slot, bool complete);
    bool FinishStep(std::uint32_t slot, Record& record, bool nested, bool complete);
    void Compact(int pool);
    void ReleaseSlot(std::uint32_t slot);

    Clock& _clock;
    std::unique_ptr<State> _state;
    Ease _defaultEase = kDefaultEase;
};

} // namespace Engine
