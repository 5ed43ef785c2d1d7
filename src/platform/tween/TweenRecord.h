#pragma once
// The tween manager's storage, shared by its two source files and nobody else.
// Records (what the per-frame loop reads) sit in one dense array per pool: normal phase, late phase,
// and tweens owned by sequences (played by their sequence, never by the loop). A slot is a tween's
// stable identity: handles name slots, records name their slot back, and the slot says where its
// record is now. What the loop rarely needs (call-backs, life token, sequence timeline) is kept per
// slot in a deque, whose elements stay put while call-backs add tweens.
#include "platform/tween/TweenManager.h"

#include <deque>
#include <limits>
#include <memory>
#include <vector>

namespace Engine {

namespace TweenStorage {

enum Kind : std::uint8_t { kNone, kFloat, kVector3, kColor, kAlpha, kQuaternion, kEuler, kSequence };
enum Pool : std::uint8_t { kNormal = 0, kLate = 1, kNested = 2, kPoolCount = 3, kNoPool = 3 };
enum Flag : std::uint16_t {
    kStarted = 1 << 0,     // the delay is over and the start value was read
    kDead = 1 << 1,        // completed or killed; the record goes at the next compaction
    kMoved = 1 << 2,       // a copy lives in another pool now
    kUnscaled = 1 << 3,    // runs on unscaled time
    kHasLife = 1 << 4,     // dies when its life token expires
    kHasUpdate = 1 << 5,   // has an update call-back
    kHasComplete = 1 << 6, // has a completion call-back
    kInSequence = 1 << 7,  // owned by a sequence
    kReachedEnd = 1 << 8,  // (in a sequence) completion was reported and the tween sits at its end
};

inline constexpr std::uint32_t kNoSlot = std::numeric_limits<std::uint32_t>::max();

using AnyFunction = void (*)();
using QuaternionGetter = Quaternion (*)(void*);
using QuaternionSetter = void (*)(void*, Quaternion);

// Setters and getters of every value kind are kept as one function pointer type and cast back by kind.
template <class F>
AnyFunction Erase(F f) {
    return reinterpret_cast<AnyFunction>(f);
}
template <class F>
F Typed(AnyFunction f) {
    return reinterpret_cast<F>(f);
}

inline void Store(float* out, Vector3 v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
inline void Store(float* out, Color c) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}
inline void Store(float* out, Quaternion q) {
    out[0] = q.x;
    out[1] = q.y;
    out[2] = q.z;
    out[3] = q.w;
}

struct AccessorBase {
    virtual ~AccessorBase() = default;
};

struct SequenceItem {
    float start = 0.0f;
    float length = 0.0f;
    std::uint32_t child = kNoSlot; // kNoSlot: a call-back
    std::uint32_t generation = 0;
    std::function<void()> action;
};

} // namespace TweenStorage

struct TweenManager::Record {
    float position; // seconds played, delay included (-1 in a sequence before it is reached)
    float duration; // one loop
    float delay;
    std::int32_t loops; // plays in all, -1 without end
    std::uint32_t slot;
    std::uint16_t flags;
    Ease ease;
    LoopType loopType;
    std::uint8_t kind;
    void* context;
    TweenStorage::AnyFunction get;
    TweenStorage::AnyFunction set;
    float from[4]; // sequences: last timeline position and loop
    float to[4];
};

struct TweenManager::Slot {
    std::uint32_t generation = 1;
    std::uint32_t index = 0;
    std::uint8_t pool = TweenStorage::kNoPool;
    bool alive = false;
    const void* id = nullptr;
    const void* target = nullptr;
};

struct TweenManager::Extra {
    std::weak_ptr<const void> life;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::unique_ptr<TweenStorage::AccessorBase> accessor;
    std::vector<TweenStorage::SequenceItem> items;
    float sequenceDuration = 0.0f;
    float lastStart = 0.0f;
};

struct TweenManager::State {
    std::vector<Record> pools[TweenStorage::kPoolCount];
    std::size_t deadCount[TweenStorage::kPoolCount] = {};
    std::size_t firstDead[TweenStorage::kPoolCount] = {};
    std::vector<Slot> slots;
    std::deque<Extra> extras;
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::uint32_t> releasing;
    std::size_t active = 0;
    bool updating = false;
    // The call-back running now (call-backs never nest), and what it asked to be replaced by.
    std::uint32_t runningSlot = TweenStorage::kNoSlot;
    bool runningComplete = false;
    bool replaced = false;
    std::function<void()> replacement;
};

} // namespace Engine
