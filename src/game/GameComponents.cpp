/*
 * Ties the component types of the game to the text names they are registered under, most of them
 * together with the type's own Describe function. RegisterAllComponents runs the engine's groups
 * and then RegisterGameComponents, which lists the game's types directly and hands units and props
 * to functions of their own. The headers are needed in full because taking the address of a
 * Describe member requires the class definition.
 */
#include "game/GameComponents.h"

#include "arena/fog/PedestalView.h"
#include "arena/helicopter/HelicopterView.h"
#include "arena/level/LevelView.h"
#include "arena/paths/PathPointView.h"
#include "arena/paths/PathView.h"
#include "arena/units/UnitComponents.h"
#include "audio/MuteToggleView.h"
#include "combat/armour/ArmorModuleView.h"
#include "combat/armour/ArmorView.h"
#include "combat/bullets/BulletView.h"
#include "combat/bullets/BulletsModuleView.h"
#include "combat/effects/EffectView.h"
#include "combat/effects/EffectViews.h"
#include "combat/effects/ExplosionLoopEffectView.h"
#include "combat/props/PropComponents.h"
#include "combat/rockets/RocketView.h"
#include "combat/rockets/RocketsModuleView.h"
#include "combat/traffic/CarView.h"
#include "combat/traffic/TrafficView.h"
#include "core/pool/ComponentPoolFactory.h"
#include "core/utilities/PassiveRotate.h"
#include "game/GameStartBehaviour.h"
#include "guidance/ExclamationMarkModuleView.h"
#include "guidance/ExclamationMarkView.h"
#include "guidance/HintModuleView.h"
#include "guidance/HintView.h"
#include "minigame/MiniGameEnemySpawnModuleView.h"
#include "minigame/MiniGameSpawnPoints.h"
#include "platform/animation/AnimationComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/CameraComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/UiComponents.h"
#include "ui/CameraOrbit.h"
#include "ui/GameView.h"
#include "ui/HintView.h"
#include "ui/hud/EscapeEnemyHudView.h"
#include "ui/hud/GameHudView.h"
#include "ui/hud/HelicopterProgressView.h"
#include "ui/hud/LevelIndexView.h"
#include "ui/hud/LevelProgressHudView.h"
#include "ui/hud/MenuHudView.h"
#include "ui/hud/PauseHudView.h"
#include "ui/hud/WinHudView.h"

namespace Game {

// The using lines sit inside the body so that the short names stay local to this function. The
// compiler does not compare a text name with the type beside it, so a copied line with a stale
// string still builds; check both when adding an entry.
void RegisterGameComponents() {
    using Engine::ComponentRegistry;
    using namespace Game::UI::Hud;

    // Registered by name alone, with no describing function passed.
    ComponentRegistry::Register<GameStartBehaviour>("GameStartBehaviour");
    // The name drops the C++ namespace, as nearly all entries do. The exception is the UI HintView
    // below, whose longer name keeps it apart from the HintView in Modules.
    ComponentRegistry::Register<UI::GameView>("GameView", &UI::GameView::Describe);
    ComponentRegistry::Register<UI::CameraOrbit>("CameraOrbit", &UI::CameraOrbit::Describe);
    // The guidance hints have a HintView of their own; this one is the menu's character preview.
    ComponentRegistry::Register<UI::HintView>("Game.UI.HintView", &UI::HintView::Describe);
    // The type is UI::Pool::ComponentPoolFactory, but its registered name has no qualifier, so
    // moving the class to another namespace would not by itself change the string.
    ComponentRegistry::Register<UI::Pool::ComponentPoolFactory>("ComponentPoolFactory",
                                                                &UI::Pool::ComponentPoolFactory::Describe);
    // Unit types are registered inside this call and so are not listed by name here.
    RegisterUnitComponents();
    // The level: its references, the pedestal and the traffic loops.
    ComponentRegistry::Register<LevelView>("LevelView", &LevelView::Describe);
    ComponentRegistry::Register<PedestalView>("PedestalView", &PedestalView::Describe);
    ComponentRegistry::Register<PathView>("PathView", &PathView::Describe);
    ComponentRegistry::Register<PathPointView>("PathPointView", &PathPointView::Describe);
    // Shots and the helicopter.
    ComponentRegistry::Register<BulletView>("BulletView", &BulletView::Describe);
    // The module's view and the single bullet's view are separate types with separate Describe
    // functions; the hints, exclamation marks and rockets follow the same pairing.
    ComponentRegistry::Register<BulletsModuleView>("BulletsModuleView", &BulletsModuleView::Describe);
    ComponentRegistry::Register<HelicopterView>("HelicopterView", &HelicopterView::Describe);
    // Guidance (hints, warning marks) and the traffic.
    ComponentRegistry::Register<Modules::HintView>("HintView", &Modules::HintView::Describe);
    // Both guidance types live in Modules and are written with that qualifier, which also prevents
    // confusion with UI::HintView.
    ComponentRegistry::Register<Modules::HintModuleView>("HintModuleView",
                                                         &Modules::HintModuleView::Describe);
    ComponentRegistry::Register<Modules::ExclamationMarkView>("ExclamationMarkView",
                                                              &Modules::ExclamationMarkView::Describe);
    ComponentRegistry::Register<Modules::ExclamationMarkModuleView>(
        "ExclamationMarkModuleView", &Modules::ExclamationMarkModuleView::Describe);
    ComponentRegistry::Register<CarView>("CarView", &CarView::Describe);
    ComponentRegistry::Register<TrafficView>("TrafficView", &TrafficView::Describe);
    // Effects and armour: the effect pools and kinds, the armour pools and pieces.
    ComponentRegistry::Register<EffectView>("EffectView", &EffectView::Describe);
    // This and the next seven effect kinds pass no Describe, unlike EffectView before them and
    // ExplosionLoopEffectView after them. If one of them gains a Describe function, it has to be
    // passed here explicitly, as nothing in these calls mentions one.
    ComponentRegistry::Register<FlashEffectView>("FlashEffectView");
    ComponentRegistry::Register<BloodSplatterEffectView>("BloodSplatterEffectView");
    ComponentRegistry::Register<DollarEffectView>("DollarEffectView");
    ComponentRegistry::Register<DollarMoveEffectView>("DollarMoveEffectView");
    ComponentRegistry::Register<ImpactStoneEffectView>("ImpactStoneEffectView");
    ComponentRegistry::Register<ImpactItemEffectView>("ImpactItemEffectView");
    ComponentRegistry::Register<RocketExplosionEffectView>("RocketExplosionEffectView");
    ComponentRegistry::Register<ImpactWaterEffectView>("ImpactWaterEffectView");
    ComponentRegistry::Register<ExplosionLoopEffectView>("ExplosionLoopEffectView",
                                                         &ExplosionLoopEffectView::Describe);
    ComponentRegistry::Register<ArmorModuleView>("ArmorModuleView", &ArmorModuleView::Describe);
    // Helmet and body armour are registered as two types, each with its own Describe, beside the
    // module's view.
    ComponentRegistry::Register<HelmetView>("HelmetView", &HelmetView::Describe);
    ComponentRegistry::Register<BodyArmorView>("BodyArmorView", &BodyArmorView::Describe);
    // Cover props: the prop kinds and the props module's view.
    RegisterPropComponents();
    // Rockets: the bazooka's shots at the helicopter.
    ComponentRegistry::Register<RocketView>("RocketView", &RocketView::Describe);
    ComponentRegistry::Register<RocketsModuleView>("RocketsModuleView", &RocketsModuleView::Describe);
    // PassiveRotate declares no Describe, so its fields are described by a lambda here. That keeps
    // the class header free of registration code, but a new scene field in the class must also be
    // added to this list.
    ComponentRegistry::Register<Utilities::PassiveRotate>(
        "PassiveRotate", [](Engine::ComponentType<Utilities::PassiveRotate>& t) {
            using Utilities::RotationAxis;
            // The field names are given as text and differ from the members in their capital
            // letter, so renaming a member leaves them unchanged. The text "yAxis" maps to
            // RotationAxis::yAxis, whose value 1 is the vector index that PassiveRotate::Update
            // writes to; renumbering the enumeration would therefore turn objects about another
            // axis. The Enum call belongs to Axis and stays ahead of the next Field call.
            t.Field("Axis", &Utilities::PassiveRotate::axis)
                .Enum<RotationAxis>({{"xAxis", RotationAxis::xAxis},
                                     {"yAxis", RotationAxis::yAxis},
                                     {"zAxis", RotationAxis::zAxis}})
                .Field("RotationSpeed", &Utilities::PassiveRotate::rotationSpeed);
        });

    // The mini-game: its spawner's view and the places beside the road.
    ComponentRegistry::Register<MiniGame::MiniGameEnemySpawnModuleView>(
        "MiniGameEnemySpawnModuleView", &MiniGame::MiniGameEnemySpawnModuleView::Describe);
    ComponentRegistry::Register<MiniGame::MiniGameSpawnPoints>("MiniGameSpawnPoints",
                                                               &MiniGame::MiniGameSpawnPoints::Describe);

    // The HUD types from here to HelicopterProgressView are written without a qualifier thanks to
    // the using-directive at the top of the function. GameHudView is a different type from the
    // GameView registered earlier.
    ComponentRegistry::Register<MenuHudView>("MenuHudView", &MenuHudView::Describe);
    ComponentRegistry::Register<LevelProgressHudView>("LevelProgressHudView",
                                                      &LevelProgressHudView::Describe);
    ComponentRegistry::Register<LevelIndexView>("LevelIndexView", &LevelIndexView::Describe);
    ComponentRegistry::Register<GameHudView>("GameHudView", &GameHudView::Describe);
    ComponentRegistry::Register<PauseHudView>("PauseHudView", &PauseHudView::Describe);
    ComponentRegistry::Register<WinHudView>("WinHudView", &WinHudView::Describe);
    ComponentRegistry::Register<EscapeEnemyHudView>("EscapeEnemyHudView", &EscapeEnemyHudView::Describe);
    ComponentRegistry::Register<HelicopterProgressView>("HelicopterProgressView",
                                                        &HelicopterProgressView::Describe);
    // Sound: the mute toggles of the menu and the pause screen.
    ComponentRegistry::Register<Audio::MuteToggleView>("MuteToggleView", &Audio::MuteToggleView::Describe);
}

// Already includes RegisterGameComponents, so a caller uses one or the other, not both. Calling
// only the game's function leaves out the five engine groups: UI, camera, render, physics and
// animation.
void RegisterAllComponents() {
    Engine::RegisterUiComponents();
    Engine::RegisterCameraComponents();
    Engine::RegisterRenderComponents();
    Engine::RegisterPhysicsComponents();
    Engine::RegisterAnimationComponents();
    RegisterGameComponents();
}

} // namespace Game
