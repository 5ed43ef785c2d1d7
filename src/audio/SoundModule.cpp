/*
 * Turns hub events, timer ticks and button clicks into calls on the audio system. Initialize lets
 * go of the previous hub, loads the clips, applies the stored mute flag and subscribes; Dispose
 * undoes the subscriptions and stops both loops. Most handlers play at once through Play or
 * PlayAt, but a body fall waits in _delayed until OnTICK has counted it down. OnPOST_TICK polls
 * what has no event here and compares it with the last frame: the win, the helicopter and the
 * parachutes. Without an audio system the module still subscribes and keeps the mute setting, but
 * plays nothing.
 */
#include "audio/SoundModule.h"

#include "arena/helicopter/HelicopterController.h"
#include "arena/units/UnitController.h"
#include "arena/units/UnitView.h"
#include "audio/MuteToggleView.h"
#include "combat/props/ItemView.h"
#include "core/injection/Context.h"
#include "core/listeners/Action.h"
#include "core/states/GameStateManager.h"
#include "core/timer/Timer.h"
#include "core/utilities/Log.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "game/states/GamePlayState.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "ui/GameView.h"
#include "ui/hud/BaseHud.h"

namespace Game::Audio {

using Core::Action;
using Engine::AudioGroup;

namespace {

// How far each kind of sound carries at full volume (metres); inverse distance beyond.
constexpr float kNearDistance = 8.0f;
constexpr float kExplosionDistance = 18.0f;
constexpr float kRotorDistance = 12.0f;
constexpr float kRocketFlightVolume = 0.6f;
constexpr float kRotorVolume = 0.8f;
constexpr int kParachutistsReserve = 32;

// A new ItemType sounds like metal until it gets a case of its own.
Sound PropSound(ItemType type) {
    switch (type) {
    case ItemType::FireHydrant:
        return Sound::Hydrant;
    case ItemType::Bottle:
    case ItemType::ColaBottle:
        return Sound::Glass;
    case ItemType::CardBoard:
    case ItemType::RoadCone:
        return Sound::Cardboard;
    default:
        return Sound::Metal; // barrels, bins, boxes, billboards, dumpsters
    }
}

} // namespace

SoundModule::SoundModule() {
    _openParachutes.reserve(kParachutistsReserve);
}

SoundModule::~SoundModule() {
    // The run ends with the scene; the event system outlives it and must not keep our listener.
    if (_clickListener != 0)
        if (Engine::EventSystem* events = Engine::EventSystem::TryCurrent())
            events->RemoveClickListener(_clickListener);
}

// Initialize uses _context and _timer without a null check, so injection must come before it;
// _gameStateManager and _gameView may be null.
void SoundModule::Injections(Injection::Fields& fields) {
    fields.Add(_timer);
    fields.Add(_gameStateManager);
    fields.Add(_gameView);
    fields.Add(_context);
}

void SoundModule::Initialize(GameManager* hub) {
    // Runs first, while _hub and _toggles still name the old objects, so that their handlers are
    // removed and not left behind; both must still be alive here.
    Dispose();
    _audio = Engine::AudioSystem::TryCurrent();
    _hub = hub;
    const Config::GameConfig* config =
        _context->Has<Config::GameConfig>() ? _context->Get<Config::GameConfig>() : nullptr;
    // Without a config the window is 0, and CountKills then starts a new series on every call.
    _killWindow = config ? config->GetValue(Config::GameParam::CountKillTimer) : 0.0f;
    // Clip i belongs to the Sound with value i, so kClipNames must keep the order of the enum.
    if (_audio)
        for (int i = 0; i < static_cast<int>(Sound::Count); ++i) _clips[i] = _audio->Load(kClipNames[i]);

    // The default "0" lets a first run, with no key stored yet, pass without the warning below.
    const std::string saved = Engine::SettingsStore::Current().GetString(kMutedKey, "0");
    if (saved != "0" && saved != "1")
        Log::Warning("Settings store, key \"" + std::string(kMutedKey) + "\": \"" + saved +
                     "\" is neither 0 nor 1; sound stays on");
    _muted = saved == "1";
    if (_audio) _audio->SetMuted(_muted);

    // Must come before the next two calls, which both walk _toggles.
    FindToggles();
    ShowMutedOnToggles();
    Subscribe();
}

void SoundModule::Dispose() {
    // Needs _hub to remove the handlers, so it has to run before the pointer is cleared below.
    Unsubscribe();
    if (_audio) {
        _audio->Stop(_rotor);
        _audio->Stop(_rocketFlight);
    }
    _rotor = {};
    _rocketFlight = {};
    // Body falls still waiting are dropped, so none of them sounds after a new Initialize.
    for (Delayed& d : _delayed) d.pending = false;
    _openParachutes.clear();
    _hub = nullptr;
}

// Every Add here needs a Remove in Unsubscribe with the same signature, method and receiver; a
// handler left out there would still be called after Dispose.
void SoundModule::Subscribe() {
    if (_hub) {
        _hub->ADD_NEW_BULLET.Add(Action<WeaponType, UnitController*>::Of<&SoundModule::OnAddNewBullet>(this));
        _hub->ADD_NEW_ROCKET.Add(
            Action<Engine::Vector3, Engine::Ray, Engine::Vector2>::Of<&SoundModule::OnAddNewRocket>(this));
        _hub->HIT_UNIT.Add(Action<UnitController*>::Of<&SoundModule::OnHitUnit>(this));
        _hub->ENEMY_KILL.Add(Action<Engine::Vector3, bool>::Of<&SoundModule::OnEnemyKill>(this));
        _hub->ENEMIES_KILL.Add(Action<Engine::Vector3, int>::Of<&SoundModule::OnEnemiesKill>(this));
        _hub->UNIT_KILLED.Add(
            Action<Engine::Vector3, Engine::Vector3, Engine::Transform*>::Of<&SoundModule::OnUnitKilled>(
                this));
        _hub->ITEM_HIT.Add(Action<Engine::RaycastHit, Engine::Vector3>::Of<&SoundModule::OnItemHit>(this));
        _hub->ITEM_ROCKET_HIT.Add(
            Action<Engine::Vector3, Engine::Vector3, float>::Of<&SoundModule::OnItemRocketHit>(this));
        _hub->UNIT_START_MOVE.Add(Action<float, Engine::Transform*>::Of<&SoundModule::OnUnitStartMove>(this));
        _hub->LOST_GAME.Add(Action<>::Of<&SoundModule::OnLostGame>(this));
    }
    for (MuteToggleView* toggle : _toggles)
        toggle->Toggled.Add(Action<>::Of<&SoundModule::OnMuteToggled>(this));
    if (Engine::EventSystem* events = Engine::EventSystem::TryCurrent())
        _clickListener =
            events->AddClickListener([this](Engine::Button& button) { OnButtonClicked(button); });
    _timer->TICK.Add(Action<>::Of<&SoundModule::OnTICK>(this));
    _timer->POST_TICK.Add(Action<>::Of<&SoundModule::OnPOST_TICK>(this));
}

void SoundModule::Unsubscribe() {
    if (_hub) {
        _hub->ADD_NEW_BULLET.Remove(
            Action<WeaponType, UnitController*>::Of<&SoundModule::OnAddNewBullet>(this));
        _hub->ADD_NEW_ROCKET.Remove(
            Action<Engine::Vector3, Engine::Ray, Engine::Vector2>::Of<&SoundModule::OnAddNewRocket>(this));
        _hub->HIT_UNIT.Remove(Action<UnitController*>::Of<&SoundModule::OnHitUnit>(this));
        _hub->ENEMY_KILL.Remove(Action<Engine::Vector3, bool>::Of<&SoundModule::OnEnemyKill>(this));
        _hub->ENEMIES_KILL.Remove(Action<Engine::Vector3, int>::Of<&SoundModule::OnEnemiesKill>(this));
        _hub->UNIT_KILLED.Remove(
            Action<Engine::Vector3, Engine::Vector3, Engine::Transform*>::Of<&SoundModule::OnUnitKilled>(
                this));
        _hub->ITEM_HIT.Remove(Action<Engine::RaycastHit, Engine::Vector3>::Of<&SoundModule::OnItemHit>(this));
        _hub->ITEM_ROCKET_HIT.Remove(
            Action<Engine::Vector3, Engine::Vector3, float>::Of<&SoundModule::OnItemRocketHit>(this));
        _hub->UNIT_START_MOVE.Remove(
            Action<float, Engine::Transform*>::Of<&SoundModule::OnUnitStartMove>(this));
        _hub->LOST_GAME.Remove(Action<>::Of<&SoundModule::OnLostGame>(this));
    }
    for (MuteToggleView* toggle : _toggles)
        toggle->Toggled.Remove(Action<>::Of<&SoundModule::OnMuteToggled>(this));
    if (_clickListener != 0)
        if (Engine::EventSystem* events = Engine::EventSystem::TryCurrent())
            events->RemoveClickListener(_clickListener);
    // 0 means no listener is registered; with it the destructor does not remove the same id again.
    _clickListener = 0;
    if (_timer) {
        _timer->TICK.Remove(Action<>::Of<&SoundModule::OnTICK>(this));
        _timer->POST_TICK.Remove(Action<>::Of<&SoundModule::OnPOST_TICK>(this));
    }
}

void SoundModule::FindToggles() {
    _toggles.clear();
    // With no game view the list stays empty, and the mute setting simply has no toggle to update.
    if (!_gameView) return;
    for (UI::Hud::BaseHud* hud : _gameView->Huds())
        if (hud) hud->GetGameObject().GetComponentsInChildren(_toggles, true);
}

// Updates every toggle, not just the one that was clicked, so that the menu and the pause screen
// agree.
void SoundModule::ShowMutedOnToggles() {
    for (MuteToggleView* toggle : _toggles) toggle->ShowMuted(_muted);
}

// Works without an audio system too: the value is stored and shown, and a later Initialize reads
// it back from the store.
void SoundModule::SetMuted(bool muted) {
    _muted = muted;
    if (_audio) _audio->SetMuted(muted);
    Engine::SettingsStore& store = Engine::SettingsStore::Current();
    store.SetString(kMutedKey, muted ? "1" : "0");
    store.Flush();
    ShowMutedOnToggles();
}

Engine::SoundHandle SoundModule::Play(Sound sound, AudioGroup group) {
    if (!_audio) return {};
    Engine::SoundSettings settings;
    settings.group = group;
    return _audio->Play(_clips[static_cast<int>(sound)], settings);
}

// Sets no group, so the sound goes to the default group of SoundSettings.
Engine::SoundHandle SoundModule::PlayAt(Sound sound, Engine::Vector3 position, float referenceDistance) {
    if (!_audio) return {};
    Engine::SoundSettings settings;
    settings.positional = true;
    settings.position = position;
    settings.referenceDistance = referenceDistance;
    return _audio->Play(_clips[static_cast<int>(sound)], settings);
}

// The sniper shot has no place in the scene; an enemy shot comes from the shooter, with a
// reference distance of 8 * 2 = 16. Other weapon types, and an enemy shot without a unit, are
// silent.
void SoundModule::OnAddNewBullet(WeaponType type, UnitController* unit) {
    if (type == WeaponType::Sniper)
        Play(Sound::SniperShot);
    else if (type == WeaponType::EnemyRifle && unit)
        PlayAt(Sound::EnemyShot, unit->Position(), kNearDistance * 2.0f);
}

void SoundModule::OnAddNewRocket(Engine::Vector3 muzzle, Engine::Ray ray, Engine::Vector2 position) {
    Play(Sound::Bazooka);
    if (!_audio) return;
    // Only one flight loop is tracked. A loop still running has to stop before its handle is
    // overwritten, or nothing here could stop it later.
    _audio->Stop(_rocketFlight);
    Engine::SoundSettings settings;
    settings.loop = true;
    settings.volume = kRocketFlightVolume;
    _rocketFlight = _audio->Play(_clips[static_cast<int>(Sound::RocketFlight)], settings);
    // Starts afresh with each rocket; OnTICK runs it down, which ends the loop of a rocket that
    // reports no hit.
    _rocketFlightLeft = kRocketFlightLimit;
}

void SoundModule::OnHitUnit(UnitController* unit) {
    if (!unit) return;
    // Handlers run in subscription order and this one came first, so an armoured enemy is still
    // a Tank here: its armour is what flies off.
    PlayAt(unit->Type == EnemyType::Tank ? Sound::ArmourOff : Sound::BodyHit, unit->Position());
}

void SoundModule::OnEnemyKill(Engine::Vector3 position, bool isHeadshot) {
    if (isHeadshot) PlayAt(Sound::Headshot, position);
    CountKills(1);
}

void SoundModule::OnEnemiesKill(Engine::Vector3 position, int count) {
    CountKills(count);
}

void SoundModule::CountKills(int count) {
    // As the kill messages count a series: kills within CountKillTimer seconds of game time.
    if (!_hub || _hub->GamePartType == States::GamePartType::MiniGame) return;
    const float now = Engine::Clock::Current().Time();
    // Each kill moves the end of the series. With a window of 3 s, kills at 10, 12 and 14 s count
    // 1, 2, 3 and leave the end at 17; a kill at exactly 17 s starts again at 1. The count may
    // jump: one call with count 3 plays the triple sound without the double, and 2 + 2 goes
    // straight to the rampage.
    if (_killSeriesEnd <= now) _killCount = 0;
    _killCount += count;
    _killSeriesEnd = now + _killWindow;
    if (_killCount == 2)
        Play(Sound::KillDouble, AudioGroup::Interface);
    else if (_killCount == 3)
        Play(Sound::KillTriple, AudioGroup::Interface);
    else if (_killCount > 3)
        Play(Sound::KillRampage, AudioGroup::Interface);
}

// Takes the first free slot; when all kMaxDelayed slots are waiting, the thud is dropped. The
// position is copied now, from the target if there is one, so the target need not exist any more
// when OnTICK plays the sound.
void SoundModule::OnUnitKilled(Engine::Vector3 position, Engine::Vector3 lookAt, Engine::Transform* target) {
    for (Delayed& d : _delayed) {
        if (d.pending) continue;
        d = Delayed{Sound::BodyFall, target ? target->Position() : position, kBodyFallDelay, true};
        return;
    }
}

void SoundModule::OnItemHit(Engine::RaycastHit hit, Engine::Vector3 force) {
    if (!hit.collider) return;
    // The collider may sit on a child of the prop, hence the search through its parents. A hit on
    // something that belongs to no prop is silent.
    const ItemView* item = hit.collider->GetComponentInParent<ItemView>();
    if (!item) return;
    PlayAt(PropSound(item->ItemType()), hit.point);
}

void SoundModule::OnItemRocketHit(Engine::Vector3 position, Engine::Vector3 force, float radius) {
    PlayExplosion(position);
    // Done even when PlayExplosion stayed silent because of the gap, as the rocket's flight is
    // over either way.
    if (_audio) _audio->Stop(_rocketFlight);
    _rocketFlight = {};
}

void SoundModule::PlayExplosion(Engine::Vector3 position) {
    // One blast heard once: a rocket's area damage and the helicopter it downs come together.
    const float now = Engine::Clock::Current().Time();
    // After a blast at 5.0 s, one at 5.1 s is swallowed and one at 5.3 s is heard. A swallowed
    // blast does not set the time, so it does not lengthen the gap. A negative time means there
    // was no blast yet.
    if (now - _lastExplosionTime < kExplosionGap && _lastExplosionTime >= 0.0f) return;
    _lastExplosionTime = now;
    PlayAt(Sound::Explosion, position, kExplosionDistance);
}

void SoundModule::OnUnitStartMove(float time, Engine::Transform* target) {
    // In the arena the same event only hangs a countdown over a runner; in the duel it warns of a shot.
    if (_hub && _hub->GamePartType == States::GamePartType::MiniGame)
        Play(Sound::Warning, AudioGroup::Interface);
}

void SoundModule::OnLostGame() {
    Play(Sound::Lose, AudioGroup::Interface);
}

void SoundModule::OnMuteToggled() {
    SetMuted(!_muted);
}

void SoundModule::OnButtonClicked(Engine::Button& button) {
    Play(Sound::Tap, AudioGroup::Interface);
}

void SoundModule::OnTICK() {
    const float delta = Engine::Clock::Current().DeltaTime();
    for (Delayed& d : _delayed) {
        if (!d.pending) continue;
        // With ticks of 0.1 s the 0.55 s body fall sounds on the sixth, the first that brings the
        // time to zero or below.
        d.timeLeft -= delta;
        if (d.timeLeft > 0.0f) continue;
        d.pending = false;
        PlayAt(d.sound, d.position);
    }
    if (_rocketFlight.Valid()) {
        _rocketFlightLeft -= delta;
        if (_rocketFlightLeft <= 0.0f && _audio) {
            _audio->Stop(_rocketFlight);
            _rocketFlight = {};
        }
    }
}

void SoundModule::OnPOST_TICK() {
    auto* play =
        _gameStateManager ? dynamic_cast<States::GamePlayState*>(_gameStateManager->Current()) : nullptr;
    // Plays only on the change to won. In any other state play is null and won is false, which
    // resets _wasWon so that the next won arena is heard again.
    const bool won = play && play->IsWon();
    if (won && !_wasWon) Play(Sound::Win, AudioGroup::Interface);
    _wasWon = won;
    FollowHelicopter(play != nullptr);
    WatchParachutes();
}

void SoundModule::FollowHelicopter(bool inArena) {
    if (!_audio) return;
    // Outside the arena state the hub's helicopter is ignored, and the branch below then stops the
    // rotor.
    HelicopterController* helicopter = _hub && inArena ? _hub->Helicopter : nullptr;
    const bool destroyed = helicopter && helicopter->IsDestroy();
    // Without the remembered flag the blast would be asked for on each frame for as long as
    // IsDestroy holds.
    if (destroyed && !_helicopterDestroyed) {
        // The rocket found the helicopter: its flight ends in the blast.
        _audio->Stop(_rocketFlight);
        _rocketFlight = {};
        PlayExplosion(helicopter->HelicopterTransform().Position());
    }
    // With no helicopter this becomes false, so the next one can explode again.
    _helicopterDestroyed = destroyed;
    if (!helicopter || destroyed) {
        _audio->Stop(_rotor);
        _rotor = {};
        return;
    }
    const Engine::Vector3 position = helicopter->HelicopterTransform().Position();
    // Asks the audio system and not a flag of its own, so a rotor that has stopped for whatever
    // reason starts again.
    if (!_audio->IsPlaying(_rotor)) {
        Engine::SoundSettings settings;
        settings.loop = true;
        settings.positional = true;
        settings.position = position;
        settings.volume = kRotorVolume;
        settings.referenceDistance = kRotorDistance;
        _rotor = _audio->Play(_clips[static_cast<int>(Sound::Rotor)], settings);
    }
    // Also runs for a loop started earlier, so the sound moves with the helicopter.
    _audio->SetPosition(_rotor, position);
}

// Finds openings by comparing each enemy with _openParachutes: open but not listed plays the
// sound, closed but listed is taken out, so that opening again would sound again.
void SoundModule::WatchParachutes() {
    if (!_hub || _hub->GamePartType != States::GamePartType::Parachutist) {
        // The listed pointers are only compared, never followed; one whose unit has left Enemies
        // stays until this clear.
        _openParachutes.clear();
        return;
    }
    for (const UnitController* unit : _hub->Enemies) {
        const UnitView* view = unit ? unit->View() : nullptr;
        const bool open = view && view->Parachute();
        auto known = std::find(_openParachutes.begin(), _openParachutes.end(), unit);
        if (open && known == _openParachutes.end()) {
            if (_openParachutes.size() < _openParachutes.capacity()) _openParachutes.push_back(unit);
            PlayAt(Sound::Parachute, unit->Position(), kNearDistance * 2.0f);
        } else if (!open && known != _openParachutes.end()) {
            _openParachutes.erase(known);
        }
    }
}

} // namespace Game::Audio
