/*
 * Prepares the character preview, the saved skin and the progress figures when the menu comes up,
 * then reacts to the two arrows and to the timer until it goes. _currentSkin is the state they
 * share: the arrows move it one step past its range if need be, and CheckSkinsClamp brings it
 * back, dresses the preview and saves. Show and Hide mirror each other, so a handler added in one
 * must be removed in the other.
 */
#include "ui/hud/MenuHudMediator.h"

#include "arena/UnitFactory.h"
#include "core/listeners/Action.h"
#include "core/timer/Timer.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Transform.h"
#include "ui/HintView.h"

#include <algorithm>

namespace Game::UI::Hud {

using Game::Core::Action;

MenuHudMediator::MenuHudMediator() : kMenuPositionUnit{0.0f, -0.75f, -15.0f} {}

MenuHudMediator::~MenuHudMediator() = default;

void MenuHudMediator::Injections(Injection::Fields& fields) {
    fields.Add(_config);
    fields.Add(_factory);
    fields.Add(_timer);
    fields.Add(_gameManager);
}

void MenuHudMediator::Show() {
    HintView* preview = _view->HintModule();
    preview->SetCamera(true, Engine::CameraClearFlags::Depth, nullptr);
    preview->SetPositionUnit(true, kMenuPositionUnit, Engine::Vector3::One(), {0.0f, kAngleUnit, 0.0f});

    const GameModel& model = _gameManager->Model;
    auto saved = std::find(kUnitSkins.begin(), kUnitSkins.end(), model.PlayerSkin);
    // The -1 for an unknown skin is deliberate: CheckSkinsClamp, called further down, wraps it to
    // the last entry.
    _currentSkin = saved == kUnitSkins.end() ? -1 : static_cast<int>(saved - kUnitSkins.begin());

    _view->NextSkinClicked.Add(Action<>::Of<&MenuHudMediator::NextSkinClicked>(this));
    _view->BackSkinClicked.Add(Action<>::Of<&MenuHudMediator::BackSkinClicked>(this));

    const int groupSize = _config->GetIntValue(Config::GameParam::MaxLevelProgressCount);
    const int group = model.LevelIndex / groupSize;
    // The cast drops an incomplete last group: 23 levels in groups of 5 give 4.6, so 4 groups.
    // Level index 12 is then group 2, shown as 3, with progress 0.5.
    const int groups =
        static_cast<int>(static_cast<float>(_config->GetMaxLevelsCount()) / static_cast<float>(groupSize));
    // A table shorter than one group has no progress to show.
    float progress = groups > 0 ? static_cast<float>(group) / static_cast<float>(groups) : 0.0f;
    // In the same table index 22 is group 4 of 4, a full 1.0, which the cap brings down to 0.99.
    progress = Engine::Mathf::Clamp(progress, 0.0f, kMaxProgress);
    _view->SetData(group + 1, progress);

    CheckSkinsClamp(_currentSkin);
    _timer->POST_TICK.Add(Action<>::Of<&MenuHudMediator::TimerOnPOST_TICK>(this));
}

void MenuHudMediator::CheckSkinsClamp(int& current) {
    const int last = static_cast<int>(kUnitSkins.size()) - 1;
    // The parameter is a reference to _currentSkin, so the wrapped value stays for the next click.
    // With two skins, 2 becomes 0 and -1 becomes 1.
    if (current > last) current = 0;
    if (current < 0) current = last;
    const Config::GameParam skin = kUnitSkins[static_cast<std::size_t>(current)];
    if (UnitView* unit = _view->HintModule()->Unit()) _factory->ApplyPlayerAppearance(unit, skin);
    GameModel& model = _gameManager->Model;
    // The choice is stored and saved even when there is no preview unit to dress.
    model.PlayerSkin = skin;
    model.Save();
}

void MenuHudMediator::NextSkinClicked() {
    _currentSkin += 1;
    CheckSkinsClamp(_currentSkin);
}

void MenuHudMediator::BackSkinClicked() {
    _currentSkin -= 1;
    CheckSkinsClamp(_currentSkin);
}

void MenuHudMediator::TimerOnPOST_TICK() {
    HintView* preview = _view->HintModule();
    Engine::Transform* shadow = preview->ShadowTransform();
    Engine::Transform* reference = preview->UnitShadowRefTransform();
    if (!shadow || !reference) return;
    Engine::Vector3 position = shadow->Position();
    shadow->SetPosition({reference->Position().x, position.y, position.z});
}

void MenuHudMediator::Hide() {
    _timer->POST_TICK.Remove(Action<>::Of<&MenuHudMediator::TimerOnPOST_TICK>(this));
    _currentSkin = 0;
    _view->NextSkinClicked.Remove(Action<>::Of<&MenuHudMediator::NextSkinClicked>(this));
    _view->BackSkinClicked.Remove(Action<>::Of<&MenuHudMediator::BackSkinClicked>(this));
    HintView* preview = _view->HintModule();
    preview->SetCamera(false, Engine::CameraClearFlags::SolidColor, preview->RenderTexture());
    preview->SetPositionUnit(true, Engine::Vector3::Zero(), Engine::Vector3::One() * kScaleUnit,
                             Engine::Vector3::Zero());
}

} // namespace Game::UI::Hud
