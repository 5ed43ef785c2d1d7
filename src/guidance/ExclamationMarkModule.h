#pragma once
// Warning marks over enemies about to get away: an arena enemy's run announces when it will reach
// the end of its path (UNIT_START_MOVE, a little before, with the time it arrives); a mark hangs over
// it, turned to the player, from then until that time, or until the enemy is killed (UNIT_KILLED)
// or reaches the fog or the helicopter (UNIT_IN_FOG). The mini-game's spawn module raises the same
// event before an enemy fires. Marks come from the module view's pool and go back to it.
#include "core/modules/Module.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace Engine {
class Transform;
}
namespace Game {
class GameManager;
}
namespace Game::Core {
class Timer;
}

namespace Game::Modules {

class ExclamationMarkModuleView;
class ExclamationMarkView;

class ExclamationMarkModule : public Level::Module<ExclamationMarkModuleView> {
public:
    explicit ExclamationMarkModule(ExclamationMarkModuleView* view);
    ~ExclamationMarkModule() override;

    void Initialize() override;
    void Dispose() override;

    // Marks shown, in the order they came.
    const std::vector<ExclamationMarkView*>& Icons() const { return _icons; }

protected:
    void Injections(Injection::Fields& fields) override;
    virtual void AddIcon(float time, Engine::Transform* target);

    void RemoveIcon(Engine::Vector3 position, Engine::Vector3 positionLookAt, Engine::Transform* target);
    void RemoveIcon(ExclamationMarkView* mark);

    Core::Timer* _timer = nullptr;
    GameManager* _gameManager = nullptr;
    std::vector<ExclamationMarkView*> _icons;

private:
    void OnTICK();
    void Subscribe(bool on);

    bool _subscribed = false;
};

} // namespace Game::Modules
