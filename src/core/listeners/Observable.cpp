/*
 * Keeps observers in a vector of slots, where a removal only empties its slot and so shifts no
 * other observer during a notification. _count tracks the filled slots, and SetChanged closes the
 * gaps once its loop is done.
 */
#include "core/listeners/Observable.h"

#include "platform/base/Assert.h"

namespace Core {
namespace {
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
}

std::size_t Observable::IndexOf(const IObserver* observer) const {
    for (std::size_t i = 0; i < _observers.size(); ++i)
        if (_observers[i] == observer) return i;
    return kNone;
}

void Observable::SetChanged() {
    _isChanged = true;
    if (_count == 0) return;
    std::size_t n = _observers.size();
    // Observers appended during the loop lie past n and wait for the next change. The size check
    // keeps i in range if a nested SetChanged shrinks the vector.
    for (std::size_t i = 0; i < n && i < _observers.size(); ++i)
        if (IObserver* observer = _observers[i]) observer->OnObjectChanged(*this);
    if (static_cast<std::size_t>(_count) != _observers.size()) {
        std::size_t w = 0;
        for (std::size_t r = 0; r < _observers.size(); ++r)
            if (_observers[r]) _observers[w++] = _observers[r];
        _observers.resize(w);
    }
}

void Observable::AddObserver(IObserver* observer) {
    Engine::Ensure(observer != nullptr, "Observable::AddObserver(): the observer is null");
    std::size_t i = IndexOf(observer);
    if (i != kNone) {
        if (_count == 1) return;
        // Adding A to [A, B] gives [null, B, A], with _count still 2.
        _observers[i] = nullptr;
        _observers.push_back(observer);
        return;
    }
    _observers.push_back(observer);
    ++_count;
}

void Observable::RemoveObserver(IObserver* observer) {
    // A null would match an emptied slot and lower _count.
    if (!observer) return;
    std::size_t i = IndexOf(observer);
    if (i == kNone) return;
    _observers[i] = nullptr;
    --_count;
}

} // namespace Core
