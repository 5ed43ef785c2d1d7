#pragma once
// Where owners leave objects they have disposed, to be freed at a safe point. The game's logic
// often disposes an object while a call on it is still running (a unit disposed inside its own
// Die(), a state disposed by a nested switch inside its Initialize, a mediator hidden from its own
// button handler), and handlers or delayed actions may still name an owner that was just disposed.
// So Dispose releases and unsubscribes but never frees: the owner parks the object here, and the
// engine loop calls Flush() once a frame, after the scene's FlushDestroyed, when no game call is on
// the stack.
//
//     _statesMap.clear();  // wrong: a state may be running
//     DeferredDelete::Current().Park(std::move(state));  // freed at the end of the frame
//
// A runner or a test may make its own list current with a Scope; otherwise one list serves the
// whole process.
#include "platform/base/Current.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Game::Core {

class DeferredDelete {
public:
    DeferredDelete();
    // Frees whatever is still parked.
    ~DeferredDelete();
    DeferredDelete(const DeferredDelete&) = delete;
    DeferredDelete& operator=(const DeferredDelete&) = delete;

    // The scoped list if there is one, otherwise the process-wide list.
    static DeferredDelete& Current();
    using Scope = Engine::Current<DeferredDelete>::Scope;

    template <class T>
    void Park(std::unique_ptr<T> object) {
        if (!object) return;
        _parked.push_back({object.release(), &DeleteAs<T>});
    }

    // Frees everything parked, including what destructors park while this runs.
    void Flush();
    std::size_t Count() const { return _parked.size(); }

private:
    struct Parked {
        void* object;
        void (*destroy)(void*);
    };
    template <class T>
    static void DeleteAs(void* object) {
        delete static_cast<T*>(object);
    }

    std::vector<Parked> _parked;
    std::vector<Parked> _freeing; // kept to reuse its storage
};

} // namespace Game::Core
