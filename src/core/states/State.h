#pragma once
// A state of a state machine: it builds and subscribes in Initialize and unsubscribes and releases
// in Dispose. A state entered by type is one object for the life of its manager, so Initialize
// resets whatever it needs. Its injected fields are refreshed on every entry.
#include "core/injection/IDisposable.h"
#include "core/injection/Injectable.h"

#include <string>

namespace Game::Core {

class State : public Injection::IDisposable, public Injection::Injectable {
public:
    ~State() override;
    virtual void Initialize() = 0;
    void Dispose() override = 0;

    // The full type name in the logs' dotted form, "Game.States.MenuState"; worked out on the first
    // call, as states are switched to often.
    virtual const std::string& TypeName() const;

protected:
    State() = default;

private:
    mutable std::string _typeName;
};

} // namespace Game::Core
