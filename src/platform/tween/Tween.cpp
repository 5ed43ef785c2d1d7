/*
 * Implements the tween and sequence handles, which hold no tween state themselves but a manager, a
 * slot and a generation. Each call first asks the manager whether that slot still belongs to this
 * generation, so a handle that outlives its tween does nothing or returns an empty value. Setters
 * change the record or slot and return the handle for chaining, while sequence building is passed
 * on to the manager.
 */
#include "platform/tween/Tween.h"

#include "platform/base/Assert.h"
#include "platform/tween/TweenRecord.h"

namespace Engine {

using namespace TweenStorage;

bool Tween::IsActive() const {
    return _manager && _manager->IsAlive(_slot, _generation);
}

const void* Tween::Id() const {
    return IsActive() ? _manager->SlotOf(_slot).id : nullptr;
}

// A position below zero is reported as 0, as is a tween that is gone.
float Tween::Elapsed() const {
    if (!_manager) return 0.0f;
    const TweenManager::Record* r = _manager->Find(_slot, _generation);
    return r && r->position > 0.0f ? r->position : 0.0f;
}

Tween& Tween::SetEase(Ease ease) {
    if (!_manager) return *this;
    if (TweenManager::Record* r = _manager->Find(_slot, _generation))
        if (r->kind != kSequence) r->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (!_manager) return *this;
    TweenManager::Record* r = _manager->Find(_slot, _generation);
    if (!r) return *this;
    // Looping is refused once the tween belongs to a sequence, so set it before adding the tween
    // to one; SetDelay has the same rule.
    Ensure(!(r->flags & kInSequence), "Tween::SetLoops(): the tween is inside a sequence");
    // Any negative count is stored as -1 and 0 becomes 1, so the stored count is never 0.
    r->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    r->loopType = type;
    return *this;
}

Tween& Tween::SetUpdate(TweenPhase phase, bool ignoreTimeScale) {
    if (!_manager) return *this;
    TweenManager::Record* r = _manager->Find(_slot, _generation);
    if (!r) return *this;
    if (ignoreTimeScale) {
        r->flags |= kUnscaled;
    } else {
        r->flags &= ~kUnscaled;
    }
    // The flag is written straight to the record, but the phase change has to go through the
    // manager, which is given the slot.
    _manager->SetPhase(_slot, phase);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (!_manager) return *this;
    TweenManager::Record* r = _manager->Find(_slot, _generation);
    if (!r) return *this;
    Ensure(!(r->flags & kInSequence), "Tween::SetDelay(): the tween is inside a sequence");
    r->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetId(const void* id) {
    // The liveness test comes first because SlotOf takes no generation and so cannot tell this
    // tween from a later one in the same slot.
    if (IsActive()) _manager->SlotOf(_slot).id = id;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (IsActive()) _manager->SlotOf(_slot).target = target;
    return *this;
}

Tween& Tween::SetLink(const GameObject& object) {
    if (IsActive()) _manager->SetLink(_slot, object);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> action) {
    // The boolean picks the callback: false for update, true for completion.
    if (IsActive()) _manager->SetCallback(_slot, false, std::move(action));
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
    if (IsActive()) _manager->SetCallback(_slot, true, std::move(action));
    return *this;
}

void Tween::Kill() {
    if (!IsActive()) return;
    // A tween in the nested pool is not killed through its own handle; the call is silently
    // ignored.
    if (_manager->SlotOf(_slot).pool == kNested) return;
    _manager->KillSlot(_slot);
}

Sequence& Sequence::Append(Tween tween) {
    // Append and Join pass -1 in place of a time and differ only in the last argument.
    if (_manager) _manager->SequenceAdd(_slot, _generation, -1.0f, tween, false);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (_manager) _manager->SequenceAdd(_slot, _generation, -1.0f, tween, true);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    if (_manager)
        _manager->SequenceAdd(_slot, _generation, atSeconds > 0.0f ? atSeconds : 0.0f, tween, false);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (!_manager || !IsActive()) return *this;
    // An interval is an empty stretch at the end of the timeline.
    _manager->SequenceAddCallback(_slot, _generation,
                                  _manager->SequenceDuration(_slot, _generation) + seconds, nullptr);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> action) {
    if (_manager) _manager->SequenceAddCallback(_slot, _generation, -1.0f, std::move(action));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> action) {
    if (_manager)
        _manager->SequenceAddCallback(_slot, _generation, atSeconds > 0.0f ? atSeconds : 0.0f,
                                      std::move(action));
    return *this;
}

// Returns 0 for a handle that has no manager.
float Sequence::Duration() const {
    return _manager ? _manager->SequenceDuration(_slot, _generation) : 0.0f;
}

} // namespace Engine
