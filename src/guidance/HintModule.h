#pragma once
// The hints of a level: a blinking hand with a title floating between the camera and what the
// player should tap. The tutorial asks for them through the hub (ADD_UNIT_HINT, ADD_ITEM_HINT,
// ADD_HELICOPTER_HINT) and takes them away again, as do the player's shots and the arena's pause and
// ending (the REMOVE_* events, each taking every hint of its list at once). A prop kind the player
// has hit once (the model's IsHitHint flags) gets no hint any more.
//
// Hints stand 3 units from the camera on the way to their target; their blink runs on real time, so
// they keep blinking while a lesson holds the time scale at 0. Hint views come from the module
// view's pool and go back to it on removal and at Dispose. Unit hints shown together carry their
// title once.
#include "core/modules/Module.h"
#include "game/manager/GameEnums.h"
#include "platform/math/Vector3.h"

#include <string_view>
#include <vector>

namespace Game {
class GameManager;
}
namespace Game::UI {
class GameView;
}

namespace Game::Modules {

class HintModuleView;
class HintView;

class HintModule : public Level::Module<HintModuleView> {
public:
    static constexpr float kOffsetY = 0.1f;
    static constexpr float kLengthPart = 3.0f;
    static constexpr float kBlinkSeconds = 1.0f;
    static constexpr std::string_view kExplodeTitle = "TAP TO EXPLODE";
    static constexpr std::string_view kUnitKillTitle = "TAP TO SHOOT";
    static constexpr std::string_view kArmorUnitKillTitle = "TAP TWICE TO KILL";
    static constexpr std::string_view kDestroyTitle = "TAP TO DESTROY";
    static constexpr std::string_view kContainerTitle = "TAP ON CONTAINER";
    static constexpr std::string_view kHelicopterTitle = "TAP TO BLOW UP";

    explicit HintModule(HintModuleView* view);
    ~HintModule() override;

    void Initialize() override;
    void Dispose() override;

    // Hints shown, by list.
    const std::vector<HintView*>& UnitHints() const { return _unitHints; }
    const std::vector<HintView*>& HelicopterHints() const { return _helicopterHints; }
    const std::vector<HintView*>& BarrelHints() const { return _barrelHints; }
    const std::vector<HintView*>& BillBoardHints() const { return _billBoardsHints; }
    const std::vector<HintView*>& CardBoxHints() const { return _cardBoxesHints; }

protected:
    void Injections(Injection::Fields& fields) override;
    virtual void OnAddHelicopterHint(Engine::Vector3 position);
    virtual void OnAddUnitHint(Engine::Vector3 position, EnemyType type);

    // A hint from the pool, turned to the camera and placed (not yet titled) on the way to
    // `target`; `anchor` receives where it stands.
    HintView* TakeHint(Engine::Vector3 target, Engine::Vector3& anchor);
    void Blink(HintView& hint);

    GameManager* _gameManager = nullptr;
    UI::GameView* _gameView = nullptr;
    std::vector<HintView*> _barrelHints;
    std::vector<HintView*> _billBoardsHints;
    std::vector<HintView*> _cardBoxesHints;
    std::vector<HintView*> _unitHints;
    std::vector<HintView*> _helicopterHints;

private:
    void OnAddItemHint(Engine::Vector3 position, ItemType type);
    void OnRemoveUnitHints();
    void OnRemoveHelicopterHints();
    void OnRemoveItemHints(ItemType type);
    void RemoveHints(std::vector<HintView*>& hints);
    void Subscribe(bool on);

    bool _subscribed = false;
};

} // namespace Game::Modules
