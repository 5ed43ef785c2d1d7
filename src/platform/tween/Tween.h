#pragma once
// Handles to tweens run by the TweenManager. A handle is a small value (manager, slot, generation):
// copy it freely, keep it in a field, call it after the tween has finished or been killed — every
// call on a dead tween does nothing, so an owner may Kill() a handle it is not sure about.
// Settings are chained right after creation:
//     tweens.Move(transform, target, 0.5f).SetEase(Ease::Linear).SetUpdate(TweenPhase::Late).SetId(this);
// Killed tweens never call back. A Sequence plays tweens, intervals and call-backs on one timeline;
// the tweens put into it belong to it from then on (they are killed and timed with it).
// A handle must not outlive its manager.
#include "platform/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace Engine {

class GameObject;
class TweenManager;

// Normal tweens run after the scene's updates (and after animation), late ones after its late updates.
enum class TweenPhase : unsigned char { Normal, Late };

// Restart plays every loop from the start; Yoyo plays every second loop backwards.
enum class LoopType : unsigned char { Restart, Yoyo };

class Tween {
public:
    Tween() = default;

    // Not yet complete and not killed.
    bool IsActive() const;
    const void* Id() const;
    // Seconds played, the delay included (an endless tween counts from its latest back-and-forth pair);
    // 0 for a dead tween.
    float Elapsed() const;

    Tween& SetEase(Ease ease);
    // `loops` plays in all (2 with Yoyo: there and back), -1 without end.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetUpdate(TweenPhase phase, bool ignoreTimeScale = false);
    // Normal phase; true runs on unscaled time, so the tween keeps going at time scale 0.
    Tween& SetUpdate(bool ignoreTimeScale) { return SetUpdate(TweenPhase::Normal, ignoreTimeScale); }
    // Seconds before the first play; the start value is read when the delay is over.
    Tween& SetDelay(float seconds);
    // The game passes the owner's address; TweenManager::Kill(id) ends every tween with it.
    Tween& SetId(const void* id);
    // What TweenManager::KillTarget finds it by; transform tweens have their transform already.
    Tween& SetTarget(const void* target);
    // The tween dies, silently, once `object` is freed.
    Tween& SetLink(const GameObject& object);
    // After every update that moved the value, the last one included.
    Tween& OnUpdate(std::function<void()> action);
    // Once, after the last loop; never after a kill.
    Tween& OnComplete(std::function<void()> action);

    // Stops the tween where it is; no call-back runs. Tweens inside a sequence go with the sequence.
    void Kill();

protected:
    friend class TweenManager;
    Tween(TweenManager* manager, std::uint32_t slot, std::uint32_t generation)
        : _manager(manager), _slot(slot), _generation(generation) {}

    TweenManager* _manager = nullptr;
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};

// A timeline of tweens, intervals and call-backs. Build it before its first update. Its own time runs
// linearly (SetEase does nothing on it; the tweens in it keep their own curves), and the phase and time
// scale of the tweens in it do not matter: the sequence's own settings rule.
class Sequence : public Tween {
public:
    Sequence() = default;

    // At the end of everything so far.
    Sequence& Append(Tween tween);
    // At the start of the last tween appended or inserted.
    Sequence& Join(Tween tween);
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> action);
    Sequence& InsertCallback(float atSeconds, std::function<void()> action);
    // Seconds of one play of the timeline.
    float Duration() const;

    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Self(Tween::SetLoops(loops, type));
    }
    Sequence& SetUpdate(TweenPhase phase, bool ignoreTimeScale = false) {
        return Self(Tween::SetUpdate(phase, ignoreTimeScale));
    }
    Sequence& SetUpdate(bool ignoreTimeScale) { return Self(Tween::SetUpdate(ignoreTimeScale)); }
    Sequence& SetDelay(float seconds) { return Self(Tween::SetDelay(seconds)); }
    Sequence& SetId(const void* id) { return Self(Tween::SetId(id)); }
    Sequence& SetTarget(const void* target) { return Self(Tween::SetTarget(target)); }
    Sequence& SetLink(const GameObject& object) { return Self(Tween::SetLink(object)); }
    Sequence& OnUpdate(std::function<void()> action) { return Self(Tween::OnUpdate(std::move(action))); }
    Sequence& OnComplete(std::function<void()> action) { return Self(Tween::OnComplete(std::move(action))); }

private:
    friend class TweenManager;
    Sequence(TweenManager* manager, std::uint32_t slot, std::uint32_t generation)
        : Tween(manager, slot, generation) {}
    Sequence& Self(Tween&) { return *this; }
};

} // namespace Engine
