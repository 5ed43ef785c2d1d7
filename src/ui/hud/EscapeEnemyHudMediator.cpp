/*
 * Keeps the escaped-enemy counter in step with the game model while it is shown. Show observes the
 * model and calls OnObjectChanged itself for the first count; later notifications restart the
 * count and may start a pulse. The tweens carry this mediator as their id, so Hide can stop them
 * together before the view is let go.
 */
#include "ui/hud/EscapeEnemyHudMediator.h"

#include "arena/helicopter/HelicopterController.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenManager.h"

namespace Game::UI::Hud {

EscapeEnemyHudMediator::EscapeEnemyHudMediator(Position position) : _position(position) {}

EscapeEnemyHudMediator::~EscapeEnemyHudMediator() = default;

void EscapeEnemyHudMediator::Injections(Injection::Fields& fields) {
    fields.Add(_gameManager);
    fields.Add(_config);
}

void EscapeEnemyHudMediator::Show() {
    if (_position == Position::Left)
        _view->SetLeftPotition();
    else
        _view->SetStartPotition();
    _startTween = 0;
    _gameManager->Model.AddObserver(this);
    OnObjectChanged(_gameManager->Model);
}

void EscapeEnemyHudMediator::OnObjectChanged(::Core::Observable&) {
    const GameModel& model = _gameManager->Model;
    const int total = model.EnemyEscapedInHelicopterDefault + model.EnemyEscapedInHelicopterTank;
    // This is the number on the label now, which may be partway through an earlier count. With the
    // label at 3 and the total at 5, another notification still sees a difference.
    const int shown = _view->Escaped();
    EscapeEnemyHudView* view = _view;
    // The old count must stop first, or two tweens would write the label. The new one goes on from
    // the number showing.
    _countTween.Kill();
    _countTween = Engine::TweenManager::Current()
                      .ToInt([view] { return view->Escaped(); },
                             [view](int value) { view->SetEscaped(value); }, total, kTime)
                      .SetEase(Engine::Ease::Linear)
                      .SetId(this);
    _startTween += 1;
    // The first look after Show makes _startTween 1, so it cannot pulse; the second can.
    if (total != shown && _startTween >= 2 && !_tween.IsActive()) Pulse();
}

void EscapeEnemyHudMediator::Pulse() {
    Engine::TweenManager& tweens = Engine::TweenManager::Current();
    _helicopter = nullptr;
    if (const HelicopterController* helicopter = _gameManager->Helicopter) {
        _helicopter = &helicopter->HelicopterTransform();
        _helicopterScale = _helicopter->LocalScale();
        // A configured value of 0.75 gives 0.75 / 0.5, so the helicopter grows to 1.5 times its
        // present size.
        const float grow = _config->GetValue(Config::GameParam::ScaleHelicopter) / kStartScaleHelicopter;
        _tween = tweens.Scale(*_helicopter, _helicopterScale * grow, kTime)
                     .SetEase(Engine::Ease::Linear)
                     .SetLoops(kLoop, Engine::LoopType::Yoyo)
                     .SetId(this)
                     .OnComplete([this] {
                         _helicopter->SetLocalScale(_helicopterScale);
                         _helicopter = nullptr;
                         // Clearing the handle lets the next change start a pulse.
                         _tween = {};
                     });
    }
    Engine::Transform& icon = _view->Icon();
    Engine::Tween iconPulse = tweens.Scale(icon, kSize, kTime)
                                  .SetEase(Engine::Ease::Linear)
                                  .SetLoops(kLoop, Engine::LoopType::Yoyo)
                                  .SetId(this)
                                  .OnComplete([&icon] { icon.SetLocalScale(Engine::Vector3::One()); });
    // Without a helicopter the icon's pulse is the one that must end before the next.
    if (!_tween.IsActive()) _tween = iconPulse;
}

void EscapeEnemyHudMediator::EndPulse() {
    if (!_tween.IsActive()) return;
    // Null here means the running pulse is the icon's alone. The icon goes back to a fixed scale
    // of one, the helicopter to its saved size.
    if (_helicopter != nullptr) _helicopter->SetLocalScale(_helicopterScale);
    _helicopter = nullptr;
    _view->Icon().SetLocalScale(Engine::Vector3::One());
}

void EscapeEnemyHudMediator::Hide() {
    _gameManager->Model.RemoveObserver(this);
    // Must run before the kill: EndPulse does nothing once _tween is inactive, and the scales
    // would not be put back.
    EndPulse();
    Engine::TweenManager::Current().Kill(this);
    _tween = {};
    _countTween = {};
}

} // namespace Game::UI::Hud
