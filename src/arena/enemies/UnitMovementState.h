#pragma once
// The base of the states that walk a unit along its current path, frame by frame, and hand over to
// _nextState at the path's end. The mini-game player's run uses it as is; the enemies' run adds
// its own rules (EnemyMovementState).
#include "arena/units/UnitController.h"
#include "arena/units/UnitState.h"
#include "platform/math/Vector3.h"

#include <optional>
#include <typeindex>

namespace Game {
class GameManager;
}
namespace Game::Core {
class Timer;
}
namespace Game::Config {
class GameConfig;
}
namespace Game::UI {
class GameView;
}
namespace Game::Managers {
class InputManager;
}

namespace Game {

class UnitMovementState : public UnitState {
public:
    static constexpr float kStartTimeJump = 0.1f;
    static constexpr float kMiddleTimeJump = 0.2f;
    static constexpr float kEndTimeJump = 0.35f;
    static constexpr float kMaxDegree = 35.0f;
    static constexpr float kDegreeOffset = 90.0f;
    static constexpr float kOffsetInFog = 3.5f;

    void Initialize() override;
    void Dispose() override;
    virtual void OnTICK();

    // The point on the circle around the fog centre (at unit height) at `degree`, measured from +x
    // towards +z.
    Engine::Vector3 GetPositionOnCircle(float degree, float radius) const;

protected:
    UnitMovementState() = default;
    void Injections(Injection::Fields& fields) override;

    // The state entered when the path ends.
    template <class T>
    void SetNextState() {
        _unit->RegisterState<T>();
        _nextState = std::type_index(typeid(T));
    }
    void SwitchToNextState();

    GameManager* _gameManager = nullptr;
    Core::Timer* _timer = nullptr;
    Config::GameConfig* _config = nullptr;
    UI::GameView* _gameView = nullptr;
    Managers::InputManager* _inputManager = nullptr;
    std::optional<std::type_index> _nextState;
    float _factor = 0.0f; // travelled fraction of the path
};

} // namespace Game
