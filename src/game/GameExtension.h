#pragma once
// The services the game creates in code at start-up, installed into the root context in one
// Install, in this order: game state manager, injector, then the managers as they exist.
#include <memory>
#include <vector>

namespace Injection {
class Context;
}

namespace Game {

class GameExtension {
public:
    // Creates the services, hands their ownership to `owned` and installs them into `context`.
    void Extend(Injection::Context& context, std::vector<std::shared_ptr<void>>& owned);
};

} // namespace Game
