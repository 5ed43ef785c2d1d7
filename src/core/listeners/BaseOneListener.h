#pragma once
// An ordered list of handlers that may change while it is being invoked. Removing only empties a
// slot; the next invocation compacts the list, so a walk never skips or repeats a handler because
// of a change made by a handler. Handlers added during an invocation first run on the next one.
//
// Adding a handler that is already registered moves it to the end of the call order (unless it is
// the only one). Equality is the handler's own (an Action compares target and method).
#include "platform/base/Assert.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace Game::Core {

template <class THandler>
class BaseOneListener {
public:
    void Add(THandler action) {
        Engine::Ensure(static_cast<bool>(action), "OneListener::Add(): the handler is empty");
        std::size_t i = IndexOf(action);
        if (i != kNone) {
            if (_count == 1) return;
            _list[i] = THandler();
            _list.push_back(action);
            return;
        }
        _list.push_back(action);
        ++_count;
    }

    void Remove(THandler action) {
        if (!action) return;
        std::size_t i = IndexOf(action);
        if (i == kNone) return;
        _list[i] = THandler();
        --_count;
    }

    int Count() const { return _count; }
    // Slots including the emptied ones still waiting for compaction.
    std::size_t SlotCount() const { return _list.size(); }

protected:
    BaseOneListener() = default;
    ~BaseOneListener() = default;

    template <class... A>
    void InvokeSlots(A&&... args) {
        if (_count == 0) return;
        std::size_t n = _list.size();
        // The bound is re-read on every step: a nested invocation may have compacted the list.
        for (std::size_t i = 0; i < n && i < _list.size(); ++i) {
            // A copy: the handler may add to the list and move its storage.
            THandler handler = _list[i];
            if (handler) handler(args...);
        }
        if (static_cast<std::size_t>(_count) != _list.size()) Compact();
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    std::size_t IndexOf(const THandler& action) const {
        for (std::size_t i = 0; i < _list.size(); ++i)
            if (_list[i] == action) return i;
        return kNone;
    }

    void Compact() {
        std::size_t w = 0;
        for (std::size_t r = 0; r < _list.size(); ++r)
            if (_list[r]) _list[w++] = _list[r];
        _list.resize(w);
    }

    std::vector<THandler> _list; // an empty handler is an emptied slot
    int _count = 0;
};

} // namespace Game::Core
