/*
 * Stores the tweens and plays them. Records lie packed in one pool per phase plus one for tweens
 * nested in sequences; a slot tells where a tween's record is now, and its generation makes old
 * handles fail. Update() walks one phase's pool, plays the plain cases on the spot and sends the
 * rest to Goto(), which for a sequence drives the children through Goto() in turn. Killing only
 * marks a record, so it can happen in the middle of a walk. Compact() closes the gaps after the
 * walk, and only then do slots become reusable.
 */
#include "platform/tween/TweenManager.h"

#include "platform/base/Assert.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Clock.h"
#include "platform/tween/EaseCurve.h"
#include "platform/tween/TweenRecord.h"

#include <algorithm>
#include <cmath>

namespace Engine {

using namespace TweenStorage;

namespace {

float Mix(const float* a, const float* b, int i, float e) {
    return a[i] + (b[i] - a[i]) * e;
}

} // namespace

// What the per-record work needs to see of the manager's private storage.
struct TweenRecordAccess {
    // Reads the start value when the tween first plays.
    static void Capture(TweenManager::Record& r) {
        // The kind is the only record of which function type was erased, so the type named in each
        // case must match the one used at creation. A new kind with a value needs a case here and
        // in Apply(). Waits fall through to the default.
        switch (r.kind) {
        case kFloat:
            r.from[0] = Typed<TweenManager::FloatGetter>(r.get)(r.context);
            break;
        case kVector3:
            Store(r.from, Typed<TweenManager::Vector3Getter>(r.get)(r.context));
            break;
        case kEuler:
            // Each angle turns the shorter way from where it starts.
            Store(r.from, Typed<TweenManager::Vector3Getter>(r.get)(r.context));
            // Moves the end rather than the start: from 350 to 10 the difference is 20, so the end
            // becomes 370 and the halfway value is 360 instead of 180.
            for (int i = 0; i < 3; ++i) r.to[i] = r.from[i] + Mathf::DeltaAngle(r.from[i], r.to[i]);
            break;
        case kColor:
            Store(r.from, Typed<TweenManager::ColorGetter>(r.get)(r.context));
            break;
        case kAlpha:
            r.from[0] = Typed<TweenManager::ColorGetter>(r.get)(r.context).a;
            break;
        case kQuaternion:
            Store(r.from, Typed<QuaternionGetter>(r.get)(r.context));
            break;
        default:
            break;
        }
    }
    // Writes the value at eased fraction e (back curves leave [0, 1], so nothing is clamped).
    static void Apply(TweenManager::Record& r, float e) {
        switch (r.kind) {
        case kFloat:
            Typed<TweenManager::FloatSetter>(r.set)(r.context, Mix(r.from, r.to, 0, e));
            break;
        case kVector3:
        case kEuler:
            Typed<TweenManager::Vector3Setter>(r.set)(
                r.context, {Mix(r.from, r.to, 0, e), Mix(r.from, r.to, 1, e), Mix(r.from, r.to, 2, e)});
            break;
        case kColor:
            Typed<TweenManager::ColorSetter>(r.set)(r.context,
                                                    {Mix(r.from, r.to, 0, e), Mix(r.from, r.to, 1, e),
                                                     Mix(r.from, r.to, 2, e), Mix(r.from, r.to, 3, e)});
            break;
        case kAlpha: {
            // The colour is read again at each step so that only the alpha is overwritten; red,
            // green and blue keep whatever others have set since the tween began.
            Color c = Typed<TweenManager::ColorGetter>(r.get)(r.context);
            c.a = Mix(r.from, r.to, 0, e);
            Typed<TweenManager::ColorSetter>(r.set)(r.context, c);
            break;
        }
        case kQuaternion: {
            Quaternion a{r.from[0], r.from[1], r.from[2], r.from[3]};
            Quaternion b{r.to[0], r.to[1], r.to[2], r.to[3]};
            // Unclamped for the same reason as Mix(): a curve that leaves [0, 1] has to turn past
            // the end and come back.
            Typed<QuaternionSetter>(r.set)(r.context, Quaternion::SlerpUnclamped(a, b, e));
            break;
        }
        default:
            break;
        }
    }
};

namespace {

// Where a play of `played` seconds (delay excluded) leaves a tween of `loops` plays of `length`:
// the fraction of the current play (after the yoyo turn), which play, and whether it is over.
inline float Locate(float played, float length, int loops, LoopType type, int& loop, bool& complete) {
    // These defaults describe a tween that is over, resting at the end of its last play. They
    // stand for a zero length, which must not reach the divisions below, and for several loops
    // that have all been played.
    float fraction = 1.0f;
    loop = loops > 0 ? loops - 1 : 0;
    complete = true;
    if (length <= 0.0f) {
        // A zero-length tween completes on its first update whatever its loops.
    } else if (loops == 1) {
        complete = played >= length;
        fraction = complete ? 1.0f : played / length;
    } else if (loops < 0 || played < length * static_cast<float>(loops)) {
        // `played` is never negative here, so truncation is the floor (and far cheaper without SSE4.1).
        const float plays = played / length;
        // With a length of 0.5 and 4 loops, 1.2 seconds are 2.4 plays: loop 2, fraction 0.4, not
        // complete.
        loop = static_cast<int>(plays);
        fraction = std::min(1.0f, plays - static_cast<float>(loop));
        complete = false;
    }
    // Odd loops run backwards: at 1.6 plays, loop 1 has fraction 0.6 and yields 0.4. It applies to
    // the finished state too, so a yoyo of 2 loops ends on loop 1 with fraction 0, back at its
    // start value.
    if (type == LoopType::Yoyo && (loop & 1)) fraction = 1.0f - fraction;
    return fraction;
}

} // namespace

// ---------------------------------------------------------------------------------------------------

TweenManager::TweenManager(Clock& clock) : _clock(clock), _state(std::make_unique<State>()) {
    // The largest value means that nothing is dead, so the std::min in KillSlot() takes the first
    // index it is given.
    for (std::size_t& first : _state->firstDead) first = std::numeric_limits<std::size_t>::max();
}

// Defined here, where State is a complete type, because the unique_ptr has to destroy it.
TweenManager::~TweenManager() = default;

// The generation tells tweens apart that use the same slot one after the other: a handle to slot
// 3, generation 5 fails once the kill has raised it to 6, even when a new tween lives there.
bool TweenManager::IsAlive(std::uint32_t slot, std::uint32_t generation) const {
    if (slot >= _state->slots.size()) return false;
    const Slot& s = _state->slots[slot];
    return s.alive && s.generation == generation;
}

// The pointer goes stale as soon as the pool grows, is compacted or the record moves, so don't
// keep it across Create(), a call-back or an update.
TweenManager::Record* TweenManager::Find(std::uint32_t slot, std::uint32_t generation) {
    if (!IsAlive(slot, generation)) return nullptr;
    const Slot& s = _state->slots[slot];
    return &_state->pools[s.pool][s.index];
}

// Unlike Find(), this checks nothing; the caller must already know that the slot is valid.
TweenManager::Slot& TweenManager::SlotOf(std::uint32_t slot) {
    return _state->slots[slot];
}

// New tweens start in the normal pool, with one loop and no id or target. SetPhase() or adding
// them to a sequence moves them later.
Tween TweenManager::Create(int kind, AnyFunction get, AnyFunction set, void* context, const float* end,
                           float duration) {
    Ensure(duration >= 0.0f, "TweenManager: a tween's duration must not be negative");
    State& st = *_state;
    std::uint32_t slot;
    if (!st.freeSlots.empty()) {
        // A reused slot keeps the generation its last kill left behind, which is what keeps
        // handles to the former tween dead.
        slot = st.freeSlots.back();
        st.freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(st.slots.size());
        // Slots and extras grow together because one index serves both.
        st.slots.emplace_back();
        st.extras.emplace_back();
    }
    Record r{};
    r.duration = duration;
    r.loops = 1;
    r.slot = slot;
    r.ease = kind == kSequence ? Ease::Linear : _defaultEase;
    r.loopType = LoopType::Restart;
    r.kind = static_cast<std::uint8_t>(kind);
    r.context = context;
    r.get = get;
    r.set = set;
    // Waits and sequences pass no end value and keep the zeros of the fresh record.
    if (end)
        for (int i = 0; i < 4; ++i) r.to[i] = end[i];
    std::vector<Record>& pool = st.pools[kNormal];
    pool.push_back(r);
    Slot& s = st.slots[slot];
    s.pool = kNormal;
    s.index = static_cast<std::uint32_t>(pool.size() - 1);
    s.alive = true;
    s.id = nullptr;
    s.target = nullptr;
    // Counts tweens inside sequences as well; each kill takes one off again.
    ++st.active;
    return Tween(this, slot, s.generation);
}

void TweenManager::SetLink(std::uint32_t slot, const GameObject& object) {
    Slot& s = _state->slots[slot];
    _state->extras[slot].life = object.LifeToken();
    // The flag lets the update look up the life token only for linked tweens and leave the extras
    // alone for the rest.
    _state->pools[s.pool][s.index].flags |= kHasLife;
}

Sequence TweenManager::CreateSequence() {
    // The record's own duration stays 0: a sequence's length is kept in its extras and grows with
    // each item. An empty sequence therefore completes on the first update after its delay.
    Tween t = Create(kSequence, nullptr, nullptr, nullptr, nullptr, 0.0f);
    return Sequence(this, t._slot, t._generation);
}

// ---------------------------------------------------------------------------------------------------

void TweenManager::KillSlot(std::uint32_t slot) {
    State& st = *_state;
    Slot& s = st.slots[slot];
    // A second kill must change nothing, or the active and dead counts would drift.
    if (!s.alive) return;
    // The slot dies at once, so handles fail from here on, but the record stays in place with a
    // mark. Removing it now would shift the records under an update that is walking the pool.
    s.alive = false;
    ++s.generation;
    --st.active;
    Record& r = st.pools[s.pool][s.index];
    r.flags |= kDead;
    ++st.deadCount[s.pool];
    st.firstDead[s.pool] = std::min<std::size_t>(st.firstDead[s.pool], s.index);
    if (r.kind == kSequence) {
        // Children go with their sequence; the item list stays as it is until the slot is released.
        const std::vector<SequenceItem>& items = st.extras[slot].items;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].child != kNoSlot && IsAlive(items[i].child, items[i].generation))
                KillSlot(items[i].child);
    }
}

void TweenManager::MoveRecord(std::uint32_t slot, int toPool) {
    State& st = *_state;
    Slot& s = st.slots[slot];
    if (s.pool == toPool) return;
    // Copied before kMoved is set, so the record in the new pool does not carry that flag.
    Record copy = st.pools[s.pool][s.index];
    // The old record stays behind as a gap. It counts as dead so that Compact() removes it, but
    // its slot lives on with the new record.
    st.pools[s.pool][s.index].flags |= kMoved;
    ++st.deadCount[s.pool];
    st.firstDead[s.pool] = std::min<std::size_t>(st.firstDead[s.pool], s.index);
    st.pools[toPool].push_back(copy);
    s.pool = static_cast<std::uint8_t>(toPool);
    s.index = static_cast<std::uint32_t>(st.pools[toPool].size() - 1);
}

void TweenManager::SetPhase(std::uint32_t slot, TweenPhase phase) {
    Slot& s = _state->slots[slot];
    // A nested tween gets its time from its sequence; in a phase pool it would be advanced a
    // second time by the update.
    if (s.pool == kNested) return;
    MoveRecord(slot, phase == TweenPhase::Late ? kLate : kNormal);
}

int TweenManager::Kill(const void* id) {
    // Null is the id of every tween that was never given one, so without this test Kill(nullptr)
    // would end all of those.
    if (!id) return 0;
    int killed = 0;
    for (std::uint32_t i = 0; i < _state->slots.size(); ++i) {
        const Slot& s = _state->slots[i];
        // Nested tweens are left to their sequence even if their id matches, and the result counts
        // top-level tweens only.
        if (s.alive && s.id == id && s.pool != kNested) {
            KillSlot(i);
            ++killed;
        }
    }
    return killed;
}

int TweenManager::KillTarget(const void* target) {
    if (!target) return 0;
    int killed = 0;
    for (std::uint32_t i = 0; i < _state->slots.size(); ++i) {
        const Slot& s = _state->slots[i];
        // Same rule as for ids: a tween on this target that sits in a sequence plays on until the
        // sequence itself is killed.
        if (s.alive && s.target == target && s.pool != kNested) {
            KillSlot(i);
            ++killed;
        }
    }
    return killed;
}

int TweenManager::KillAll() {
    int killed = 0;
    for (std::uint32_t i = 0; i < _state->slots.size(); ++i) {
        const Slot& s = _state->slots[i];
        // Children die through their sequence and are not counted: two plain tweens and a sequence
        // of three give 3.
        if (s.alive && s.pool != kNested) {
            KillSlot(i);
            ++killed;
        }
    }
    return killed;
}

// ---------------------------------------------------------------------------------------------------

// The end of a step shared by tweens and sequences: a nested one reports its end once, a top-level
// one that completed goes; then the call-backs, after which the record may have moved.
bool TweenManager::FinishStep(std::uint32_t slot, Record& r, bool nested, bool complete) {
    // Taken before anything else because r must not be touched once a call-back has run.
    const std::uint16_t flags = r.flags;
    if (nested) {
        // kReachedEnd remembers that a nested tween has reported its end. Any step that is not at
        // the end clears it, so a child replayed by a looping sequence calls OnComplete again in
        // each play.
        if (!complete) {
            r.flags &= ~kReachedEnd;
        } else if (flags & kReachedEnd) {
            complete = false;
        } else {
            r.flags |= kReachedEnd;
        }
    } else if (complete) {
        // Killed before its call-backs run, so inside OnComplete the handle is already dead and a
        // Kill() on it does nothing. The call-backs can still run because the extras are kept
        // until the slot is released.
        KillSlot(slot);
    }
    // On the last step OnUpdate runs first, then OnComplete.
    if (flags & kHasUpdate) RunCallback(slot, false);
    if (complete && (flags & kHasComplete)) RunCallback(slot, true);
    return !complete;
}

void TweenManager::RunCallback(std::uint32_t slot, bool complete) {
    // The deque keeps this element in place while the call-back adds tweens, and slots are only
    // released by compaction, which never runs inside a call-back.
    State& st = *_state;
    Extra& e = st.extras[slot];
    std::function<void()>& action = complete ? e.onComplete : e.onUpdate;
    if (!action) return;
    st.runningSlot = slot;
    st.runningComplete = complete;
    action();
    st.runningSlot = kNoSlot;
    // Assigning to the action during the call would have destroyed the captures it was still
    // using, so the new one was parked and goes in now.
    if (st.replaced) {
        st.replaced = false;
        action = std::move(st.replacement);
        st.replacement = nullptr;
    }
}

void TweenManager::SetCallback(std::uint32_t slot, bool complete, std::function<void()> action) {
    State& st = *_state;
    Slot& s = st.slots[slot];
    Record& r = st.pools[s.pool][s.index];
    // The flags mirror which call-backs are set, so the update can pick its quick path without
    // looking at the extras. An empty action clears its flag.
    const std::uint16_t flag = complete ? kHasComplete : kHasUpdate;
    if (action) {
        r.flags |= flag;
    } else {
        r.flags &= ~flag;
    }
    if (st.runningSlot == slot && st.runningComplete == complete) {
        // A call-back replacing itself: it is still running, so swap once it returns.
        st.replaced = true;
        st.replacement = std::move(action);
        return;
    }
    Extra& e = st.extras[slot];
    (complete ? e.onComplete : e.onUpdate) = std::move(action);
}

// Takes a tween to an absolute position in seconds, delay included, instead of advancing it, which
// is what lets a sequence play its children backwards too. A false result means that it completed
// in this step or, for a sequence, was killed during it.
bool TweenManager::Goto(std::uint32_t slot, int pool, std::uint32_t index, float position) {
    Record* r = &_state->pools[pool][index];
    if (r->kind == kSequence) return GotoSequence(slot, pool, index, position);
    const bool nested = (r->flags & kInSequence) != 0;
    // A sequence keeps passing the same clamped position to a child that has ended or been
    // rewound. Skipping it avoids writing the value again over what others have set since.
    if (nested && position == r->position) return true;
    r->position = position;
    if (position < r->delay) {
        if (nested && (r->flags & kStarted)) {
            // Played back past its start: show the start again.
            TweenRecordAccess::Apply(*r, EaseCurve(r->ease, 0.0f));
            r->flags &= ~kReachedEnd;
        }
        return true;
    }
    if (!(r->flags & kStarted)) {
        // The start value is read only once; later loops and backward plays reuse it.
        r->flags |= kStarted;
        TweenRecordAccess::Capture(*r);
    }
    int loop;
    bool complete;
    const float fraction = Locate(position - r->delay, r->duration, r->loops, r->loopType, loop, complete);
    // Whole pairs keep the yoyo direction: with a duration of 0.5 and no delay, position 2.6 is in
    // loop 5, so 2 seconds come off and 0.6 is in loop 1, also backwards and at the same fraction.
    if (r->loops < 0 && loop >= 2) {
        // Endless: drop whole back-and-forth pairs so the clock keeps its precision.
        r->position -= 2.0f * r->duration * static_cast<float>(loop / 2);
    }
    const float eased = EaseCurve(r->ease, fraction);
    // Float tweens skip the switch in Apply(); the value written is the same.
    if (r->kind == kFloat) {
        Typed<FloatSetter>(r->set)(r->context, Mix(r->from, r->to, 0, eased));
    } else {
        TweenRecordAccess::Apply(*r, eased);
    }

    return FinishStep(slot, *r, nested, complete);
}

// A sequence has no start value, so from[0] holds the timeline time reached by the last step and
// from[1] the loop it was in. Each step plays from there to the new time, passing through the end
// of every loop in between so that no call-back is missed.
bool TweenManager::GotoSequence(std::uint32_t slot, int pool, std::uint32_t index, float position) {
    State& st = *_state;
    Record* r = &st.pools[pool][index];
    const bool nested = (r->flags & kInSequence) != 0;
    if (nested && position == r->position) return true;
    r->position = position;
    // Any call-back below may kill this sequence; comparing against the generation from before the
    // play shows it.
    const std::uint32_t generation = st.slots[slot].generation;
    auto alive = [&] { return IsAlive(slot, generation); };
    // Once started, a position inside the delay goes on instead: it is clamped to 0 below, so a
    // parent playing backwards shows this timeline's start.
    if (position < r->delay && !(r->flags & kStarted)) return true;
    if (!(r->flags & kStarted)) {
        r->flags |= kStarted;
        r->from[0] = -1.0f; // nothing played yet, so items at 0 fire on the first update
        r->from[1] = 0.0f;
    }
    const float length = st.extras[slot].sequenceDuration;
    const bool yoyo = r->loopType == LoopType::Yoyo;
    int currentLoop;
    bool complete;
    const float time = length * Locate(std::max(0.0f, position - r->delay), length, r->loops, r->loopType,
                                       currentLoop, complete);
    int loop = static_cast<int>(r->from[1]);
    float previous = r->from[0];

    // Finish every loop passed since the last update, then play into the current one.
    auto play = [&](float from, float to, bool fire) {
        Extra& e = st.extras[slot];
        // Equal times count as forward, so a step that does not move keeps the normal item order.
        const bool forward = to >= from;
        const std::size_t n = e.items.size();
        for (std::size_t k = 0; k < n; ++k) {
            // Backwards, earlier items are shown last so they win, as they would have going forward.
            SequenceItem& item = e.items[forward ? k : n - 1 - k];
            if (item.child != kNoSlot) {
                // A child killed on its own is skipped, and the rest of the timeline keeps its
                // timing.
                if (!IsAlive(item.child, item.generation)) continue;
                const Slot& cs = st.slots[item.child];
                Record& child = st.pools[cs.pool][cs.index];
                // A child not reached yet must stay untouched, or its start value would be read
                // too early. With moves at 0 to 1 and 1 to 3, the second is left alone at 0.6 and
                // later starts from where the first has ended.
                if (!(child.flags & kStarted) && child.position < 0.0f && to < item.start) continue;
                // Update() checks links only for the pool it walks, so those of nested tweens are
                // checked here. Only this child dies, not the sequence.
                if ((child.flags & kHasLife) && st.extras[item.child].life.expired()) {
                    KillSlot(item.child);
                    continue;
                }
                // For a child at 1 lasting 2 seconds, timeline time 3.5 gives 2 and 0.5 gives 0,
                // so a large step still lands it exactly on its end or its start.
                float local = std::clamp(to - item.start, 0.0f, item.length);
                Goto(item.child, cs.pool, cs.index, local);
            } else if (fire) {
                const float s = item.start;
                // The side the step starts from is left out, so a call-back exactly on a step's
                // end fires once: one at 1.0 fires on the step from 0.8 to 1.0 and not on that
                // from 1.0 to 1.2. At a yoyo turn it also fires once.
                const bool crossed = forward ? (from < s && s <= to) : (to <= s && s < from);
                if (crossed && item.action) item.action();
            }
            // Tested after each item because a child's call-back or the action may have ended the
            // sequence; the false result then stops the whole step.
            if (!alive()) return false;
        }
        return true;
    };
    while (loop < currentLoop) {
        // With a length of 1, restart loops and one step of 2.5 seconds from the start, this plays
        // two full loops and leaves the third at 0.5, so a call-back at 0.3 fires three times.
        const bool backwards = yoyo && (loop & 1);
        if (!play(previous, backwards ? 0.0f : length, true)) return false;
        ++loop;
        if (yoyo) {
            previous = (loop & 1) ? length : 0.0f;
        } else {
            // Takes the children back to their starts before the next loop; fire is false because
            // the timeline's own call-backs must not run during this rewind.
            if (!play(length, 0.0f, false)) return false;
            // Just before 0 again, so that items at 0 fire in each restart loop. A yoyo continues
            // from the turning point instead, where they have fired already.
            previous = -1.0f;
        }
    }
    if (!play(previous, time, true)) return false;

    // Looked up again through the slot because call-backs may have added tweens and made the pool
    // reallocate, or moved this record to another pool.
    r = &st.pools[st.slots[slot].pool][st.slots[slot].index];
    r->from[0] = time;
    r->from[1] = static_cast<float>(currentLoop);
    return FinishStep(slot, *r, nested, complete);
}

void TweenManager::Update(TweenPhase phase, float deltaTime, float unscaledDeltaTime) {
    State& st = *_state;
    // A nested update would compact the pools while the outer one still walks them by index.
    Ensure(!st.updating, "TweenManager::Update(): called from inside a tween call-back");
    st.updating = true;
    const int pool = phase == TweenPhase::Late ? kLate : kNormal;
    // Tweens made during this pass are appended past `n` and first play on the next one.
    const std::size_t n = st.pools[pool].size();
    for (std::size_t i = 0; i < n; ++i) {
        // Fetched by index in each round, since playing the previous record may have made the pool
        // reallocate.
        Record& r = st.pools[pool][i];
        const std::uint16_t flags = r.flags;
        if (flags & (kDead | kMoved)) continue;
        // Tested before anything is played, so no getter or setter runs for a link that has
        // expired.
        if ((flags & kHasLife) && st.extras[r.slot].life.expired()) {
            KillSlot(r.slot);
            continue;
        }
        const float position = r.position + ((flags & kUnscaled) ? unscaledDeltaTime : deltaTime);
        // Most updates are of a started tween that neither ends nor calls back: play those here.
        if ((flags & (kStarted | kHasUpdate | kHasComplete)) == kStarted && r.kind != kSequence &&
            r.duration > 0.0f) {
            const float played = position - r.delay;
            // The final step is left to Goto(), which handles completion. With a duration of 0.5
            // and 4 loops, played times below 2 seconds stay here.
            if (r.loops < 0 || played < r.duration * static_cast<float>(r.loops)) {
                int loop;
                bool complete;
                const float fraction = Locate(played, r.duration, r.loops, r.loopType, loop, complete);
                // Stored before the setter runs; this branch does not use r after the setter
                // returns, which matters because a setter that creates a tween can reallocate the
                // pool.
                r.position = loop >= 2 && r.loops < 0
                                 ? position - 2.0f * r.duration * static_cast<float>(loop / 2)
                                 : position;
                const float eased = EaseCurve(r.ease, fraction);
                if (r.kind == kFloat) {
                    Typed<FloatSetter>(r.set)(r.context, Mix(r.from, r.to, 0, eased));
                } else {
                    TweenRecordAccess::Apply(r, eased);
                }
                continue;
            }
        }
        Goto(r.slot, pool, static_cast<std::uint32_t>(i), position);
    }
    // The nested pool is compacted in both phases because a sequence of either may have lost
    // children. The updating flag stays set meanwhile, as destroying call-backs can run the game's
    // code.
    Compact(pool);
    Compact(kNested);
    st.updating = false;
}

// Both deltas are handed on because each tween chooses between scaled and unscaled time for
// itself.
void TweenManager::AfterUpdate() {
    Update(TweenPhase::Normal, _clock.DeltaTime(), _clock.UnscaledDeltaTime());
}

void TweenManager::AfterLateUpdate() {
    Update(TweenPhase::Late, _clock.DeltaTime(), _clock.UnscaledDeltaTime());
}

void TweenManager::Compact(int pool) {
    State& st = *_state;
    if (st.deadCount[pool] == 0) return;
    std::vector<Record>& records = st.pools[pool];
    // Starts at the first gap, as everything before it is in place. With A, a dead B, C and D, w
    // begins at 1, C moves to 1, D to 2, and three records remain in their old order, which is
    // also the order of play.
    std::size_t w = st.firstDead[pool];
    for (std::size_t r = w; r < records.size(); ++r) {
        const Record& record = records[r];
        // The slot already points at the record in the other pool, so releasing it here would free
        // a living tween.
        if (record.flags & kMoved) continue;
        if (record.flags & kDead) {
            st.releasing.push_back(record.slot);
            continue;
        }
        if (w != r) {
            records[w] = record;
            // Handles find their record through this index, so it has to follow each move.
            st.slots[record.slot].index = static_cast<std::uint32_t>(w);
        }
        ++w;
    }
    records.resize(w);
    // Reset before any slot is released, so that kills made while captures are destroyed count
    // towards the next compaction.
    st.deadCount[pool] = 0;
    st.firstDead[pool] = std::numeric_limits<std::size_t>::max();
    // Releasing destroys call-backs, whose captures may kill or create tweens: do it after the walk.
    for (std::size_t i = 0; i < st.releasing.size(); ++i) ReleaseSlot(st.releasing[i]);
    st.releasing.clear();
}

// The generation is not touched, since the kill has already raised it. The slot's fields are
// cleared before the locals holding the former contents are destroyed, because a capture's
// destructor may create a tween that takes this very slot.
void TweenManager::ReleaseSlot(std::uint32_t slot) {
    State& st = *_state;
    Slot& s = st.slots[slot];
    s.pool = kNoPool;
    s.id = nullptr;
    s.target = nullptr;
    Extra& e = st.extras[slot];
    std::function<void()> onUpdate = std::move(e.onUpdate);
    std::function<void()> onComplete = std::move(e.onComplete);
    std::unique_ptr<AccessorBase> accessor = std::move(e.accessor);
    std::vector<SequenceItem> items = std::move(e.items);
    e.onUpdate = nullptr;
    e.onComplete = nullptr;
    e.items.clear();
    e.life.reset();
    e.sequenceDuration = 0.0f;
    e.lastStart = 0.0f;
    st.freeSlots.push_back(slot);
    // The moved-out call-backs are destroyed here, with the slot already reusable.
}

std::size_t TweenManager::ActiveCount() const {
    return _state->active;
}
// A killed tween is in neither count until its pool is compacted: it stops being active at once
// but becomes free only on release.
std::size_t TweenManager::FreeCount() const {
    return _state->freeSlots.size();
}

// Makes room for tweens in the normal phase only; the late and nested pools still grow as needed.
void TweenManager::Reserve(std::size_t count) {
    State& st = *_state;
    st.pools[kNormal].reserve(count);
    st.slots.reserve(count);
    st.freeSlots.reserve(count);
    st.releasing.reserve(count);
}

// ---------------------------------------------------------------------------------------------------

void TweenManager::SequenceAdd(std::uint32_t sequence, std::uint32_t generation, float at, Tween tween,
                               bool join) {
    // A dead sequence, a dead tween or a tween of another manager is ignored without an error,
    // like other calls on dead handles. Breaking the building rules below is reported instead.
    Record* seq = Find(sequence, generation);
    if (!seq || tween._manager != this) return;
    Ensure(!(seq->flags & kStarted), "Sequence::Append(): the sequence has already started");
    Ensure(!(seq->flags & kInSequence), "Sequence::Append(): the sequence is inside another sequence");
    Record* child = Find(tween._slot, tween._generation);
    if (!child) return;
    Ensure(tween._slot != sequence, "Sequence::Append(): a sequence cannot hold itself");
    Ensure(!(child->flags & kInSequence), "Sequence::Append(): the tween is already in a sequence");
    Ensure(!(child->flags & kStarted) && child->position == 0.0f,
           "Sequence::Append(): the tween has already started");
    // An endless child would have no length, and the timeline could not place anything after it.
    Ensure(child->loops > 0, "Sequence::Append(): a tween in a sequence cannot loop without end");
    const float one =
        child->kind == kSequence ? _state->extras[tween._slot].sequenceDuration : child->duration;
    // Covers all loops: a delay of 0.5 and 3 loops of 1 second take 3.5 seconds of the timeline.
    const float length = child->delay + one * static_cast<float>(child->loops);
    child->flags |= kInSequence;
    // Marks the child as not played yet. At 0, the first step to position 0 would look like no
    // change in Goto() and be skipped. Flag and position are set before the move because
    // MoveRecord() copies the record.
    child->position = -1.0f;
    MoveRecord(tween._slot, kNested);

    Extra& e = _state->extras[sequence];
    // Joining wins, then an explicit time, and a negative time means the end. After appending 1
    // and 2 seconds, a joined tween starts at 1 and an appended one at 3.
    float start = join ? e.lastStart : (at >= 0.0f ? at : e.sequenceDuration);
    SequenceItem item;
    item.start = start;
    item.length = length;
    item.child = tween._slot;
    item.generation = tween._generation;
    e.items.push_back(std::move(item));
    e.lastStart = start;
    // The larger of the two, so an item inserted in the middle does not shorten the timeline.
    e.sequenceDuration = std::max(e.sequenceDuration, start + length);
}

void TweenManager::SequenceAddCallback(std::uint32_t sequence, std::uint32_t generation, float at,
                                       std::function<void()> action) {
    Record* seq = Find(sequence, generation);
    if (!seq) return;
    Ensure(!(seq->flags & kStarted), "Sequence::AppendCallback(): the sequence has already started");
    Ensure(!(seq->flags & kInSequence),
           "Sequence::AppendCallback(): the sequence is inside another sequence");
    Extra& e = _state->extras[sequence];
    SequenceItem item;
    // lastStart is left alone, so a Join() after a call-back still lines up with the last tween.
    item.start = at >= 0.0f ? at : e.sequenceDuration;
    item.action = std::move(action);
    // A call-back past the end stretches the timeline, at 5 on one of 3 seconds to 5; otherwise
    // the time would never reach it.
    e.sequenceDuration = std::max(e.sequenceDuration, item.start);
    e.items.push_back(std::move(item));
}

// One play, without the sequence's own delay and loops; 0 for a dead handle.
float TweenManager::SequenceDuration(std::uint32_t sequence, std::uint32_t generation) const {
    if (!IsAlive(sequence, generation)) return 0.0f;
    return _state->extras[sequence].sequenceDuration;
}

} // namespace Engine
