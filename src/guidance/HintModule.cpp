/*
 * Turns the hub's hint events into pooled hint views: each is placed near the camera, set
 * blinking, titled and kept in the list of its kind. The REMOVE_* events empty a list through
 * RemoveHints, which stops the blink before the view returns to the pool. The blink tweens carry
 * two keys, the module as id and the hand as target, so Dispose can end them together and a
 * removal can end just one.
 */
#include "guidance/HintModule.h"

#include "core/listeners/Action.h"
#include "game/manager/GameManager.h"
#include "guidance/HintModuleView.h"
#include "guidance/HintView.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "ui/CameraOrbit.h"
#include "ui/GameView.h"

#include <string>

namespace Game::Modules {

using Core::Action;

namespace {

// The tween hands its target back as void*; the cast holds because Blink passes an
// Engine::SpriteRenderer* and nothing else uses these two functions.
Engine::Color HandColor(void* hand) {
    return static_cast<Engine::SpriteRenderer*>(hand)->GetColor();
}
void SetHandColor(void* hand, Engine::Color color) {
    static_cast<Engine::SpriteRenderer*>(hand)->SetColor(color);
}

} // namespace

HintModule::HintModule(HintModuleView* view) : Module(view) {}

HintModule::~HintModule() = default;

void HintModule::Injections(Injection::Fields& fields) {
    fields.Add(_gameManager);
    fields.Add(_gameView);
}

void HintModule::Initialize() {
    Subscribe(true);
}

void HintModule::Subscribe(bool on) {
    if (on == _subscribed) return;
    _subscribed = on;
    // One list of events serves both directions, so an event added below is also removed at
    // Dispose.
    auto apply = [on](auto& event, auto handler) {
        if (on)
            event.Add(handler);
        else
            event.Remove(handler);
    };
    apply(_gameManager->ADD_UNIT_HINT,
          Action<Engine::Vector3, EnemyType>::Of<&HintModule::OnAddUnitHint>(this));
    apply(_gameManager->ADD_ITEM_HINT,
          Action<Engine::Vector3, ItemType>::Of<&HintModule::OnAddItemHint>(this));
    apply(_gameManager->ADD_HELICOPTER_HINT,
          Action<Engine::Vector3>::Of<&HintModule::OnAddHelicopterHint>(this));
    apply(_gameManager->REMOVE_UNIT_HINTS, Action<>::Of<&HintModule::OnRemoveUnitHints>(this));
    apply(_gameManager->REMOVE_HELICOPTER_HINTS, Action<>::Of<&HintModule::OnRemoveHelicopterHints>(this));
    apply(_gameManager->REMOVE_ITEM_HINTS, Action<ItemType>::Of<&HintModule::OnRemoveItemHints>(this));
}

// Scales the way from camera to target to kLengthPart: a target 12 units off gives the factor 3 /
// 12 = 0.25. A target nearer than 3 units gives a factor above 1, so the anchor lies beyond it.
// The caller still has to position the view at the anchor.
HintView* HintModule::TakeHint(Engine::Vector3 target, Engine::Vector3& anchor) {
    HintView* hint = _view->Get<HintView>();
    const Engine::Transform& camera = _gameView->CameraOrbit()->GetTransform();
    const Engine::Vector3 eye = camera.Position();
    hint->LookAt(camera.EulerAngles());
    const Engine::Vector3 toTarget = target - eye;
    const float distance = toTarget.Magnitude();
    // A target exactly at the camera has no direction; the anchor is then the eye raised by
    // kOffsetY, with no division by zero.
    const Engine::Vector3 along =
        distance > 0.0f ? toTarget * (kLengthPart / distance) : Engine::Vector3::Zero();
    anchor = eye + along + Engine::Vector3{0.0f, kOffsetY, 0.0f};
    return hint;
}

void HintModule::Blink(HintView& hint) {
    // GetSpriteRenderer also sets the alpha to 1, so a hand that went back to the pool half faded
    // starts this blink opaque. The fade then takes one second down to 0 and one second back,
    // without end.
    Engine::SpriteRenderer* hand = hint.GetSpriteRenderer();
    // On real time: the hint keeps blinking while a lesson holds the time scale at 0.
    Engine::TweenManager::Current()
        .Fade(&HandColor, &SetHandColor, hand, 0.0f, kBlinkSeconds)
        .SetLoops(-1, Engine::LoopType::Yoyo)
        .SetUpdate(true)
        .SetId(this)
        .SetTarget(hand)
        .SetLink(hand->GetGameObject());
}

void HintModule::OnAddUnitHint(Engine::Vector3 position, EnemyType type) {
    Engine::Vector3 anchor;
    HintView* hint = TakeHint(position, anchor);
    hint->PositionWithClampUnitY(anchor);
    Blink(*hint);
    // Places the hint again at the same anchor; what changes is the title, which gets the
    // parachutist's own height rule.
    if (type == EnemyType::Parachutist) hint->PositionParachutist(anchor);
    // Stays empty for enemy types without a case below, which then show the hand alone.
    std::string_view title;
    switch (type) {
    case EnemyType::Default:
    case EnemyType::Parachutist:
        title = kUnitKillTitle;
        break;
    case EnemyType::Tank:
        title = kArmorUnitKillTitle;
        break;
    default:
        break;
    }
    // Titles are held to the middle of the screen, so two of them would print over each other: the
    // words are said once.
    for (const HintView* shown : _unitHints)
        if (shown->Title() == title) title = {};
    hint->SetTitle(std::string(title));
    // Listed after the title check: a pooled hint may still hold its old title and would otherwise
    // silence itself. Since removal empties the whole list, the hint with the words does not go
    // before its silent neighbours.
    _unitHints.push_back(hint);
}

void HintModule::OnAddItemHint(Engine::Vector3 position, ItemType type) {
    Engine::Vector3 anchor;
    HintView* hint = TakeHint(position, anchor);
    hint->PositionWithClampHelicopterY(anchor);
    Blink(*hint);
    std::string_view title;
    // Stays null for item kinds that have no hint, which sends the view straight back below.
    std::vector<HintView*>* list = nullptr;
    bool hit = false;
    const GameModel& model = _gameManager->Model;
    switch (type) {
    case ItemType::Dumpster:
        title = kContainerTitle;
        list = &_cardBoxesHints;
        hit = model.IsHitHintCardBox;
        break;
    case ItemType::BillBoard:
        title = kDestroyTitle;
        list = &_billBoardsHints;
        hit = model.IsHitHintBillBoard;
        break;
    case ItemType::ExplosionBarrel:
        title = kExplodeTitle;
        list = &_barrelHints;
        hit = model.IsHitHintBarrel;
        break;
    default:
        break;
    }
    // The view was taken and set blinking before the kind was looked at, so a refusal has to undo
    // both. The tween goes first, or it would keep fading a hand that lies in the pool.
    if (list == nullptr || hit) {
        Engine::TweenManager::Current().KillTarget(hint->GetSpriteRenderer());
        hint->ResetPosition();
        _view->Release(hint);
        return;
    }
    hint->SetTitle(std::string(title));
    list->push_back(hint);
}

void HintModule::OnAddHelicopterHint(Engine::Vector3 position) {
    Engine::Vector3 anchor;
    HintView* hint = TakeHint(position, anchor);
    hint->PositionWithClampHelicopterY(anchor);
    Blink(*hint);
    hint->SetTitle(std::string(kHelicopterTitle));
    _helicopterHints.push_back(hint);
}

// Ends each blink before releasing its view, because the pool may hand the same view out again
// with the old tween still on it. The list is emptied after the loop, so an already empty list is
// simply left as it is.
void HintModule::RemoveHints(std::vector<HintView*>& hints) {
    for (HintView* hint : hints) {
        Engine::TweenManager::Current().KillTarget(hint->GetSpriteRenderer());
        hint->ResetPosition();
        _view->Release(hint);
    }
    hints.clear();
}

void HintModule::OnRemoveUnitHints() {
    RemoveHints(_unitHints);
}

void HintModule::OnRemoveHelicopterHints() {
    RemoveHints(_helicopterHints);
}

// The pairing of kinds and lists must match OnAddItemHint; a kind added there but not here would
// leave its hints standing until Dispose.
void HintModule::OnRemoveItemHints(ItemType type) {
    switch (type) {
    case ItemType::ExplosionBarrel:
        RemoveHints(_barrelHints);
        break;
    case ItemType::BillBoard:
        RemoveHints(_billBoardsHints);
        break;
    case ItemType::Dumpster:
        RemoveHints(_cardBoxesHints);
        break;
    default:
        break;
    }
}

void HintModule::Dispose() {
    Subscribe(false);
    // Every blink carries the module as its id, so this one call ends them all. The lists can then
    // just forget their pointers, as ReleaseAllInstances takes the views back.
    Engine::TweenManager::Current().Kill(this);
    _barrelHints.clear();
    _billBoardsHints.clear();
    _cardBoxesHints.clear();
    _unitHints.clear();
    _helicopterHints.clear();
    _view->ReleaseAllInstances();
}

} // namespace Game::Modules
