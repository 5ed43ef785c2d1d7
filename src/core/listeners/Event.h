#pragma once
// A multicast event for the hub and the units: handlers run in the order they subscribed, a
// handler added twice runs twice, Remove takes away the last matching registration, and changes
// made while the event is being raised only apply from the next raise (the raise walks the list
// as it was when it began). Raising an event with no handlers does nothing.
//
// A raise never allocates: it pins the current handler list, and a change made while a list is
// pinned goes to a copy kept in a spare buffer (buffers are reused, so subscribing from inside a
// handler every frame settles down to no allocation either).
#include "core/listeners/Action.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Game::Core {

template <class... Args>
class Event {
public:
    using Handler = Action<Args...>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Add(Handler handler) {
        if (!handler) return;
        Writable().handlers.push_back(handler);
    }

    void Remove(Handler handler) {
        if (!handler || !_current) return;
        const std::vector<Handler>& list = _current->handlers;
        for (std::size_t i = list.size(); i-- > 0;) {
            if (list[i] == handler) {
                std::vector<Handler>& writable = Writable().handlers;
                writable.erase(writable.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    void Clear() {
        if (_current && !_current->handlers.empty()) Writable().handlers.clear();
    }

    int Count() const { return _current ? static_cast<int>(_current->handlers.size()) : 0; }
    bool Empty() const { return Count() == 0; }

    void Invoke(Args... args) {
        Buffer* buffer = _current;
        if (!buffer || buffer->handlers.empty()) return;
        Pin pin(*buffer);
        for (const Handler& handler : buffer->handlers) handler(args...);
    }

private:
    struct Buffer {
        std::vector<Handler> handlers;
        int pins = 0; // raises walking this list right now
    };
    struct Pin {
        explicit Pin(Buffer& b) : buffer(b) { ++buffer.pins; }
        ~Pin() { --buffer.pins; }
        Buffer& buffer;
    };

    Buffer& Writable() {
        if (_current && _current->pins == 0) return *_current;
        Buffer* fresh = nullptr;
        for (auto& b : _buffers) {
            if (b.get() != _current && b->pins == 0) {
                fresh = b.get();
                break;
            }
        }
        if (!fresh) {
            _buffers.push_back(std::make_unique<Buffer>());
            fresh = _buffers.back().get();
        }
        if (_current)
            fresh->handlers.assign(_current->handlers.begin(), _current->handlers.end());
        else
            fresh->handlers.clear();
        _current = fresh;
        return *fresh;
    }

    std::vector<std::unique_ptr<Buffer>> _buffers; // the current list and spares of pinned ones
    Buffer* _current = nullptr;
};

} // namespace Game::Core
