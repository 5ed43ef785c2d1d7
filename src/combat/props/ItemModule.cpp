/*
 * Places a level's props and turns bullet and blast events into pushes, breakage and explosions.
 * Initialize moves the markers to the fog centre, fills them from the view's pool with one seeded
 * generator, and only then subscribes to the hub's events. The general and cover lists are joined
 * into _allItems, which both hit handlers walk; cover that is hit leaves _nearPlayerItems and the
 * hub's NearItems but stays in _allItems, so it keeps reacting. Dispose unsubscribes before it
 * gives the props back.
 */
#include "combat/props/ItemModule.h"

#include "arena/fog/FogController.h"
#include "arena/fog/PedestalView.h"
#include "arena/level/LevelView.h"
#include "combat/props/BillBoardView.h"
#include "combat/props/BottleView.h"
#include "combat/props/ExplosionBarrelView.h"
#include "combat/props/FireHydrantView.h"
#include "combat/props/ItemKinds.h"
#include "combat/props/ItemModuleView.h"
#include "core/listeners/Action.h"
#include "core/utilities/ExtensionMethods.h"
#include "core/utilities/ListUtils.h"
#include "core/utilities/SystemRandom.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "platform/base/Assert.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "ui/GameView.h"

#include <algorithm>
#include <cmath>

namespace Game::Modules {

using Core::Action;
using Engine::Vector3;

namespace {

// Height is left out, so a prop is in blast range by its place on the ground: from (0, 5, 0) to
// (3, 0, 4) the distance is 5.
float HorizontalDistance(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

} // namespace

ItemModule::ItemModule(ItemModuleView* view) : Module(view) {}

ItemModule::~ItemModule() = default;

// The pointers are null until these fields are filled, and Initialize uses them without a check,
// so injection has to come first.
void ItemModule::Injections(Injection::Fields& fields) {
    fields.Add(_gameManager);
    fields.Add(_gameView);
    fields.Add(_config);
}

const std::vector<ItemView*>& ItemModule::NearPlayerItems() const {
    return _nearPlayerItems;
}

void ItemModule::Initialize() {
    Engine::Ensure(_view != nullptr, "ItemModule::Initialize(): the level has no ItemModuleView");
    // Must come before the Translate calls, which overwrite the marker and wall positions this
    // records.
    _view->RecordStartPositions();
    const GameModel& model = _gameManager->Model;
    // The layout depends on the level alone.
    Utilities::SystemRandom random(model.LevelIndex);

    // The markers have to be in place before generation, because props copy their positions and
    // the near ones are also chosen by distance to the pedestal.
    TranslateWall();
    TranslateSpawnPoints(_view->SpawnPoints, _view->SpawnPointLocalPositions());
    TranslateSpawnPoints(_view->SpawnPointsNearPlayer, _view->SpawnPointLocalPositionsNearPlayer());
    GenerateItem(random, _view->SpawnPoints, _view->ItemsToSpawn);
    // Continues the random sequence where GenerateItem left it, so an added or removed draw in
    // there also changes the cover layout of every level.
    GenerateNearItem(random);

    // Cover props go last, and the hit handlers walk from the end, so they are tested first.
    _allItems = _items;
    _allItems.insert(_allItems.end(), _nearPlayerItems.begin(), _nearPlayerItems.end());

    Subscribe(true);
    // Needs _allItems filled, since it looks for billboards in both groups.
    OnSetBillBoardRotation();
    SetWallsVisible(true);
    _gameManager->NearItems = _nearPlayerItems;

    if (_view->BankBuilding) {
        const int n = static_cast<int>(_config->GetValue(Config::GameParam::MaxLevelProgressCount));
        // Integer division makes this true for the first n levels: with n = 10, level 7 gives 0
        // and shows the bank, while level 12 gives 10 and hides it. A count of zero or less shows
        // it always and avoids dividing by zero.
        const bool firstBlock = n <= 0 || (model.LevelIndex / n) * n == 0;
        _view->BankBuilding->SetActive(firstBlock);
    }
}

// Events are cut off first, so no hit can reach a prop that is already back in the pool. The lists
// hold plain pointers to pooled props and are emptied once the pool has taken them back.
void ItemModule::Dispose() {
    Subscribe(false);
    _view->ReleaseAllInstances();
    _items.clear();
    _nearPlayerItems.clear();
    _allItems.clear();
    _gameManager->NearItems.clear();
    SetWallsVisible(false);
}

void ItemModule::Subscribe(bool subscribe) {
    // A repeated call with the same value does nothing, so the handlers are added once and a
    // second Dispose removes nothing.
    if (subscribe == _subscribed) return;
    _subscribed = subscribe;
    auto hit = Action<Engine::RaycastHit, Vector3>::Of<&ItemModule::OnItemHit>(this);
    auto rocket = Action<Vector3, Vector3, float>::Of<&ItemModule::OnItemRocketHit>(this);
    if (subscribe) {
        _gameManager->ITEM_HIT.Add(hit);
        _gameManager->ITEM_ROCKET_HIT.Add(rocket);
    } else {
        _gameManager->ITEM_HIT.Remove(hit);
        _gameManager->ITEM_ROCKET_HIT.Remove(rocket);
    }
}

void ItemModule::SetWallsVisible(bool value) {
    if (_view->WallsObject) _view->WallsObject->SetActive(value);
}

void ItemModule::TranslateWall() {
    if (_view->WallsObject == nullptr) return;
    // Computed from the recorded position and not from the current one, so playing level after
    // level does not add up the offsets.
    _view->WallsObject->GetTransform().SetLocalPosition(_gameManager->Fog->GetPositionHeightZero() +
                                                        _view->WallsObjectLocalPosition());
}

// Places each marker at the fog centre plus its recorded offset: centre (10, 0, 20) and offset (2,
// 0, -1) give (12, 0, 19). The two lists are paired by index, and the shorter one sets how many
// are moved.
void ItemModule::TranslateSpawnPoints(const std::vector<Engine::Transform*>& spawnPoints,
                                      const std::vector<Vector3>& localPositions) {
    const Vector3 centre = _gameManager->Fog->GetPositionWithUnitHeight(0.0f);
    const std::size_t count = std::min(spawnPoints.size(), localPositions.size());
    for (std::size_t i = 0; i < count; ++i) {
        spawnPoints[i]->SetPosition(centre + localPositions[i]);
        // A marker is only a position to read, so its object is switched off.
        spawnPoints[i]->GetGameObject().SetActive(false);
    }
}

void ItemModule::GenerateItem(Utilities::SystemRandom& random,
                              const std::vector<Engine::Transform*>& spawnPoints,
                              const std::vector<ItemView*>& itemsToSpawn) {
    // Returns before any draw, which leaves the generator untouched for GenerateNearItem.
    if (itemsToSpawn.empty()) return;
    // A copy is shuffled: the markers keep their scene order, so a level never depends on the
    // levels played before it.
    std::vector<Engine::Transform*> points = spawnPoints;
    Utilities::ListUtils::Shuffle(points, random);
    for (Engine::Transform* point : points) {
        // The template only names the kind; the prop that is placed comes from the pool. Templates
        // may be drawn repeatedly, so a kind can appear at several markers.
        ItemView* prefab = *Utilities::ExtensionMethods::GetRandom(itemsToSpawn, random);
        auto* item = static_cast<ItemView*>(_view->GetByType(prefab->PoolType()));
        Engine::Ensure(item != nullptr,
                       "ItemModule::GenerateItem(): the prop pool has no template of a kind");
        item->SetPosition(point->Position());
        item->SetRotation(random);
        // The size goes in before SetStartParameters, so an override that reads it finds the new
        // value.
        if (item->ItemType() == ItemType::ColaBottle || item->ItemType() == ItemType::Bottle)
            item->Size = kBottleSize;
        item->SetStartParameters();
        _items.push_back(item);
    }
}

// Keeps the markers within kMaxDistanceSpawnPoint of the pedestal, the limit included. This
// distance counts height, unlike the blast range. With the pedestal at the origin, (3, 0, 4) is 5
// away and stays, while (6, 0, 3) is about 6.7 away and is dropped.
std::vector<Engine::Transform*>
ItemModule::FindPointsNearPlayer(const std::vector<Engine::Transform*>& spawnPoints) const {
    const Vector3 pedestal = _gameView->LevelObject()->GetComponent<LevelView>()->PedestalView()->Position();
    std::vector<Engine::Transform*> points;
    for (Engine::Transform* point : spawnPoints)
        if (Vector3::Distance(point->Position(), pedestal) <= kMaxDistanceSpawnPoint) points.push_back(point);
    return points;
}

// Fills the shuffled near markers until either the markers or the level's quotas run out. With 5
// markers and quotas of 1 billboard, 2 boxes and 4 barrels, the total is 7 but only 5 are placed:
// 1 billboard, 2 dumpsters and 2 barrels.
void ItemModule::GenerateNearItem(Utilities::SystemRandom& random) {
    std::vector<Engine::Transform*> points = FindPointsNearPlayer(_view->SpawnPointsNearPlayer);
    Utilities::ListUtils::Shuffle(points, random);
    const Config::Level& level = _gameManager->Model.Level;
    const int total = level.MaxCountBoxes + level.MaxCountBillBoard + level.MaxCountBarrels;
    const float angles = _gameView->LevelObject()->GetComponent<LevelView>()->PedestalView()->Angles();
    // TakeNearItem counts against the quotas with these, so they must start from zero for every
    // level.
    _countBarrels = _countBillBoards = _countBoxes = 0;
    const int count = std::min(static_cast<int>(points.size()), std::max(total, 0));
    for (int i = 0; i < count; ++i) {
        ItemView* item = TakeNearItem(random);
        if (item == nullptr) break;
        item->SetPosition(points[static_cast<std::size_t>(i)]->Position());
        item->SetRotation(angles);
        item->SetStartParameters();
        _nearPlayerItems.push_back(item);
    }
}

// Uses up the quotas in a fixed order: billboards, dumpsters, then barrels. When markers are
// short, barrels are the first to be left out. Which marker gets which kind still varies, because
// the markers were shuffled. Null means that all quotas are spent.
ItemView* ItemModule::TakeNearItem(Utilities::SystemRandom& random) {
    const Config::Level& level = _gameManager->Model.Level;
    if (_countBillBoards < level.MaxCountBillBoard) {
        ++_countBillBoards;
        auto* billBoard = _view->Get<BillBoardView>();
        Engine::Ensure(billBoard != nullptr,
                       "ItemModule::GenerateNearItem(): the prop pool has no billboard");
        // Draws from the shared generator, so the billboard's icon is also fixed by the level
        // index.
        billBoard->ResetIcon(random);
        return billBoard;
    }
    if (_countBoxes < level.MaxCountBoxes) {
        ++_countBoxes;
        auto* dumpster = _view->Get<DumpsterView>();
        Engine::Ensure(dumpster != nullptr, "ItemModule::GenerateNearItem(): the prop pool has no dumpster");
        return dumpster;
    }
    if (_countBarrels < level.MaxCountBarrels) {
        ++_countBarrels;
        auto* barrel = _view->Get<ExplosionBarrelView>();
        Engine::Ensure(barrel != nullptr, "ItemModule::GenerateNearItem(): the prop pool has no barrel");
        return barrel;
    }
    return nullptr;
}

void ItemModule::OnSetBillBoardRotation() {
    const Vector3 pedestal = _gameView->LevelObject()->GetComponent<LevelView>()->PedestalView()->Position();
    for (ItemView* item : _allItems)
        if (item->ItemType() == ItemType::BillBoard) static_cast<BillBoardView*>(item)->SetTarget(pedestal);
}

void ItemModule::RemoveNearItem(ItemView* item) {
    auto it = std::find(_nearPlayerItems.begin(), _nearPlayerItems.end(), item);
    // A prop that is not on the list, such as a general dumpster, leaves the hub's list untouched.
    if (it == _nearPlayerItems.end()) return;
    _nearPlayerItems.erase(it);
    _gameManager->NearItems = _nearPlayerItems;
}

// Finds the one prop that owns the struck collider, pushes it and applies the reaction of its
// kind. A collider that belongs to no prop changes nothing.
void ItemModule::OnItemHit(Engine::RaycastHit raycastHit, Vector3 force) {
    GameModel& model = _gameManager->Model;
    // A shot barrel runs OnItemRocketHit inside this loop. That changes _nearPlayerItems but not
    // _allItems, so the index here stays valid.
    for (std::size_t i = _allItems.size(); i-- > 0;) {
        ItemView* item = _allItems[i];
        // This test also raises the prop's own ITEM_HIT when it matches, before any reaction
        // below, and it does so for fixed props too.
        if (!item->IsHited(raycastHit.collider)) continue;
        if (item->MoveType() == ItemMoveType::NotMoveable) {
            if (item->ItemType() == ItemType::FireHydrant)
                static_cast<FireHydrantView*>(item)->SetWater(true);
            return;
        }
        // The cast relies on the move type alone, so a kind that reports Moveable must derive from
        // ItemMoveableView.
        static_cast<ItemMoveableView*>(item)->SetImpulse(force);
        switch (item->ItemType()) {
        case ItemType::ExplosionBarrel: {
            auto* barrel = static_cast<ExplosionBarrelView*>(item);
            // A barrel that has already gone off is pushed but does not explode again.
            if (barrel->IsDestroy()) break;
            model.IsHitHintBarrel = true;
            barrel->SetExplosionMaterial();
            _gameManager->FireRemoveItemHints(ItemType::ExplosionBarrel);
            // The blast comes back through ITEM_ROCKET_HIT, which already takes the barrel (in
            // range of itself) off the cover list; the removal below only makes sure of it.
            _gameManager->SetExplosion(barrel->Position(), true);
            RemoveNearItem(barrel);
            break;
        }
        case ItemType::Bottle:
        case ItemType::ColaBottle:
            static_cast<BottleView*>(item)->SetBottlePart();
            break;
        case ItemType::BillBoard:
            model.IsHitHintBillBoard = true;
            RemoveNearItem(item);
            _gameManager->FireRemoveItemHints(ItemType::BillBoard);
            // A bullet passes no push to the parts; a blast passes the one it worked out for the
            // board.
            static_cast<BillBoardView*>(item)->SetBillBoardPart(Vector3::Zero());
            break;
        case ItemType::Dumpster:
            model.IsHitHintCardBox = true;
            RemoveNearItem(item);
            _gameManager->FireRemoveItemHints(ItemType::Dumpster);
            break;
        default:
            break;
        }
        // One bullet affects one prop, so the search ends at the first match.
        return;
    }
}

// Unlike a bullet, a blast acts on every prop whose position lies within the radius, so fixed
// props use continue where OnItemHit returns.
void ItemModule::OnItemRocketHit(Vector3 explosionPosition, Vector3 force, float radius) {
    GameModel& model = _gameManager->Model;
    for (std::size_t i = _allItems.size(); i-- > 0;) {
        ItemView* item = _allItems[i];
        // The limit itself is out of range. Written as a negated comparison, the test also skips a
        // prop whose distance is not a number.
        if (!(HorizontalDistance(item->Position(), explosionPosition) < radius)) continue;
        // Fired once for each prop in range, each time with the centre of the blast and not the
        // prop's position.
        _gameManager->FireItemHitEffect(explosionPosition);
        if (item->MoveType() == ItemMoveType::NotMoveable) {
            if (item->ItemType() == ItemType::FireHydrant)
                static_cast<FireHydrantView*>(item)->SetWater(true);
            continue;
        }
        // force.x scales the offset from the blast and force.y adds lift; force.z is not used. An
        // offset of (2, 0, 0) with force (3, 5, 0) gives (6, 5, 0), and a prop right at the centre
        // gets only the lift.
        const Vector3 push = (item->Position() - explosionPosition) * force.x + Vector3::Up() * force.y;
        static_cast<ItemMoveableView*>(item)->SetImpulse(push);
        switch (item->ItemType()) {
        case ItemType::ExplosionBarrel:
            // Pushed, not set off: a later bullet can still blow it up.
            RemoveNearItem(item);
            break;
        case ItemType::Bottle:
        case ItemType::ColaBottle:
            static_cast<BottleView*>(item)->SetBottlePart();
            break;
        case ItemType::BillBoard:
            model.IsHitHintBillBoard = true;
            RemoveNearItem(item);
            static_cast<BillBoardView*>(item)->SetBillBoardPart(push);
            _gameManager->FireRemoveItemHints(ItemType::BillBoard);
            break;
        case ItemType::Dumpster:
            model.IsHitHintCardBox = true;
            RemoveNearItem(item);
            _gameManager->FireRemoveItemHints(ItemType::Dumpster);
            break;
        default:
            break;
        }
    }
}

} // namespace Game::Modules
