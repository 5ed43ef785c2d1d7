// The props module on the shipped scene, templates and pools: the layout a level index gives, the
// cover props near the pedestal, and what a shot barrel's blast does through the hub's
// SetExplosion (who dies, which props are pushed, which cover is left).
#include "combat/props/ItemModule.h"
#include "arena/enemies/EnemyMoveState.h"
#include "arena/enemies/EnemyStartMoveLastWaveState.h"
#include "arena/fog/PedestalView.h"
#include "arena/waves/WaveModule.h"
#include "combat/bullets/ShootingFixture.h"
#include "combat/props/BillBoardView.h"
#include "combat/props/BottleView.h"
#include "combat/props/ExplosionBarrelView.h"
#include "combat/props/FireHydrantView.h"
#include "combat/props/ItemKinds.h"
#include "combat/props/ItemModuleView.h"
#include "core/utilities/SystemRandom.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Engine::Vector3;
using Game::ItemType;
using Game::ItemView;
using Game::Core::Action;
using Game::Modules::ItemModule;

// What the hub and the player told about a blast.
class BlastJournal {
public:
    // Registers this object's own address with four hub events and one player event, so a journal
    // must stay where it was built, and the hub and player must outlive it. Tests create it just
    // before the shot, so earlier events are not counted.
    BlastJournal(Game::GameManager& hub, Game::PlayerController& player) : _hub(hub), _player(player) {
        hub.ITEM_ROCKET_HIT.Add(Action<Vector3, Vector3, float>::Of<&BlastJournal::OnRocketHit>(this));
        hub.ITEM_HIT_EFFECT.Add(Action<Vector3>::Of<&BlastJournal::OnEffect>(this));
        hub.ENEMIES_KILL.Add(Action<Vector3, int>::Of<&BlastJournal::OnEnemiesKill>(this));
        hub.REMOVE_ITEM_HINTS.Add(Action<ItemType>::Of<&BlastJournal::OnRemoveHints>(this));
        player.ROCKET_EXPLOSIVE.Add(Action<Vector3, bool>::Of<&BlastJournal::OnExplosive>(this));
    }
    // Undoes the subscriptions one for one. Each Action is built afresh from the same method and
    // object, so an event added in the constructor needs its matching line here, or it would keep
    // pointing at a dead journal.
    ~BlastJournal() {
        _hub.ITEM_ROCKET_HIT.Remove(Action<Vector3, Vector3, float>::Of<&BlastJournal::OnRocketHit>(this));
        _hub.ITEM_HIT_EFFECT.Remove(Action<Vector3>::Of<&BlastJournal::OnEffect>(this));
        _hub.ENEMIES_KILL.Remove(Action<Vector3, int>::Of<&BlastJournal::OnEnemiesKill>(this));
        _hub.REMOVE_ITEM_HINTS.Remove(Action<ItemType>::Of<&BlastJournal::OnRemoveHints>(this));
        _player.ROCKET_EXPLOSIVE.Remove(Action<Vector3, bool>::Of<&BlastJournal::OnExplosive>(this));
    }
    int blasts = 0;
    int effects = 0;
    // Starts at -1 so that a blast reporting zero kills can be told from no report. It holds the
    // latest report, not a sum.
    int killed = -1;
    // Counts explosions flagged as coming from a prop. One raised with the flag false, as for a
    // rocket, leaves it unchanged.
    int itemExplosions = 0;
    std::vector<ItemType> removedHints;

private:
    void OnRocketHit(Vector3, Vector3, float) { ++blasts; }
    void OnEffect(Vector3) { ++effects; }
    void OnEnemiesKill(Vector3, int count) { killed = count; }
    void OnRemoveHints(ItemType type) { removedHints.push_back(type); }
    void OnExplosive(Vector3, bool isItem) { itemExplosions += isItem ? 1 : 0; }
    Game::GameManager& _hub;
    Game::PlayerController& _player;
};

// Runs the props module on the shooting fixture's level. A test calls Start to lay out a level,
// finds its cover through Near, then raises hits with Shoot. A layout can be replaced within one
// test by calling Start again.
class ItemModuleTest : public ShootingTest::ShootingFixture {
protected:
    ItemModuleTest() {
        view = gameView->LevelObject()->GetComponent<Game::ItemModuleView>();
        EXPECT_NE(view, nullptr) << "the level has no props module view";
        // The pedestal under the player, as the arena sets it.
        level->PedestalView()->SetPedestal(player->Position() - Vector3(0.0f, 0.12f, 0.0f),
                                           fog->GetPositionHeightOne());
    }
    // Runs before the base fixture is torn down, so the module is disposed while the hub, injector
    // and level still exist.
    ~ItemModuleTest() override { Stop(); }

    // The most cover props of each kind to ask for, in the order billboards, boxes, barrels. {0,
    // 1, 5} asks for one dumpster and up to five barrels.
    struct Cover {
        int billBoards, boxes, barrels;
    };
    // Replaces any running module with a new one for the given level. The level index and limits
    // go into the hub's model before Initialize, so the module starts with them. The returned
    // reference, and prop pointers taken from an earlier layout, must not be relied on after the
    // next Start or Stop.
    ItemModule& Start(int levelIndex, Cover cover) {
        Stop();
        hub->Model.LevelIndex = levelIndex;
        hub->Model.Level.MaxCountBillBoard = cover.billBoards;
        hub->Model.Level.MaxCountBoxes = cover.boxes;
        hub->Model.Level.MaxCountBarrels = cover.barrels;
        module = std::make_unique<ItemModule>(view);
        // Injection comes between construction and Initialize, so the module has its dependencies
        // when it starts.
        root->Get<Injection::Injector>()->Inject(module.get());
        module->Initialize();
        return *module;
    }
    // Does nothing when no module is running, so Start, the tests and the destructor can all call
    // it without checking first.
    void Stop() {
        // Dispose has to come before the reset, because it is what gives the props back to the
        // pool and empties the hub's cover list.
        if (module) module->Dispose();
        module.reset();
    }

    // Gives the first cover prop of type T in placing order, or null if there is none. A prop
    // leaves the cover list once it is hit, so tests take the pointer before they shoot.
    template <class T>
    T* Near() const {
        for (ItemView* item : module->NearPlayerItems())
            if (auto* t = dynamic_cast<T*>(item)) return t;
        return nullptr;
    }
    // A bullet's hit on the prop, as the bullets module reports it.
    void Shoot(ItemView& item, Vector3 push = Vector3(-8.0f, 0.0f, 0.0f)) {
        Engine::RaycastHit hit;
        // The hit is reported on the first collider, so the prop must have at least one.
        hit.collider = item.Colliders().front();
        hit.point = item.Position();
        hub->FireItemHit(hit, push);
    }
    // Distance on the ground plane with height ignored: points 1 apart in x and 4 apart in y give
    // 1.
    static float Horizontal(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
    // Read from the configuration, so the distances built on it in the tests follow a change of
    // the setting.
    float Radius() const { return Param(Game::Config::GameParam::BazookaHitRadius); }

    // Belongs to the level object; the fixture just borrows it and hands it to each new module.
    Game::ItemModuleView* view = nullptr;
    std::unique_ptr<ItemModule> module;
};

// Kind, place, turn and advert of every prop, in placing order.
std::vector<std::string> Layout(const ItemModule& module) {
    // Text lines let two layouts be compared after the first module has gone, and a mismatch
    // prints readably. Height is not included.
    std::vector<std::string> out;
    for (const ItemView* item : module.AllItems()) {
        const Vector3 p = item->Position();
        // std::to_string writes six decimals, so smaller differences in place or turn do not count
        // as a change.
        std::string line = std::to_string(static_cast<int>(item->ItemType())) + " " + std::to_string(p.x) +
                           " " + std::to_string(p.z) + " " +
                           std::to_string(item->GetTransform().EulerAngles().y);
        // The advert is identified by its material's address, which is comparable within one run
        // but not between runs.
        if (auto* board = dynamic_cast<const Game::BillBoardView*>(item))
            line += " advert " + std::to_string(reinterpret_cast<std::uintptr_t>(board->CurrentIcon()));
        out.push_back(line);
    }
    return out;
}

// Lays out level 6, then levels 4 and 11, then level 6 again. The two layouts for 6 must match
// line for line, which would fail if a shuffle or a reused prop carried state over from the levels
// between.
TEST_F(ItemModuleTest, ALevelIndexAlwaysGivesTheSameProps) {
    const Cover cover{1, 1, 1};
    const std::vector<std::string> first = Layout(Start(6, cover));
    // Two empty layouts would also compare equal, so the test first makes sure there is something
    // to compare.
    ASSERT_FALSE(module->Items().empty());
    ASSERT_EQ(module->NearPlayerItems().size(), 3u);
    // Other levels in between (their shuffles, their pooled props) change nothing.
    Start(4, cover);
    // Copied now, because the next Start destroys this module.
    const std::vector<std::string> other = Layout(*module);
    Start(11, cover);
    EXPECT_EQ(Layout(Start(6, cover)), first);
    EXPECT_NE(other, first) << "another level lays its props out otherwise";
}

// Each case asks for a mix and lists what three spots can hold. With {2, 2, 2}, two billboards and
// one dumpster fill them and no barrel is placed; with {0, 1, 5}, one dumpster leaves room for two
// of the five barrels.
TEST_F(ItemModuleTest, CoverPropsAreBillboardsFirstThenDumpstersThenBarrelsUntilTheSpotsRunOut) {
    struct Case {
        Cover asked;
        std::vector<ItemType> placed;
    };
    // The player's stage has three cover spots within reach of the pedestal.
    const std::vector<Case> cases = {
        {{1, 1, 1}, {ItemType::BillBoard, ItemType::Dumpster, ItemType::ExplosionBarrel}},
        {{2, 2, 2}, {ItemType::BillBoard, ItemType::BillBoard, ItemType::Dumpster}},
        {{0, 1, 5}, {ItemType::Dumpster, ItemType::ExplosionBarrel, ItemType::ExplosionBarrel}},
        {{0, 0, 1}, {ItemType::ExplosionBarrel}},
        {{0, 0, 0}, {}},
    };
    // The fixture's constructor has already moved the pedestal under the player, so this is the
    // point the cover is measured from.
    const Vector3 pedestal = level->PedestalView()->Position();
    for (const Case& c : cases) {
        Start(0, c.asked);
        std::vector<ItemType> placed;
        for (const ItemView* item : module->NearPlayerItems()) {
            placed.push_back(item->ItemType());
            EXPECT_LE(Vector3::Distance(item->Position(), pedestal), ItemModule::kMaxDistanceSpawnPoint);
        }
        EXPECT_EQ(placed, c.placed) << c.asked.billBoards << " " << c.asked.boxes << " " << c.asked.barrels;
        // Compares the pointers and their order, so the hub must list the same prop objects, not
        // just the same number.
        EXPECT_EQ(hub->NearItems, module->NearPlayerItems()) << "the wave module finds the same cover";
    }
    // The module is gone after this, so the last checks read the hub and the view, which outlive
    // it.
    Stop();
    EXPECT_TRUE(hub->NearItems.empty());
    EXPECT_EQ(view->CountInstances(), 0) << "every prop back in the pool";
}

// Sets up one enemy beside the barrel, one high above it and one out of reach, and moves the
// dumpster out of reach too. One shot then has to sort them all correctly, and a second shot must
// not explode the barrel again.
TEST_F(ItemModuleTest, AShotBarrelBlowsUpWhoIsNearAndPushesThePropsInRange) {
    Start(6, {1, 1, 1});
    auto* barrel = Near<Game::ExplosionBarrelView>();
    auto* board = Near<Game::BillBoardView>();
    auto* dumpster = Near<Game::DumpsterView>();
    ASSERT_TRUE(barrel && board && dumpster);
    const float radius = Radius();
    // The dumpster stands out of reach: it stays cover, unpushed.
    const Vector3 away = barrel->Position() - fog->GetPositionHeightZero();
    // Half a unit beyond the blast's reach, on the line from the fog's ground point through the
    // barrel.
    dumpster->SetPosition(barrel->Position() + away.Normalized() * (radius + 0.5f));
    Game::EnemyController* beside = Enemy(barrel->Position() + Vector3(0.0f, 0.0f, 1.5f));
    // About 4.1 units away in space but just 1 on the ground plane, so this enemy shows which
    // distance the blast uses.
    Game::EnemyController* above = Enemy(barrel->Position() + Vector3(1.0f, 4.0f, 0.0f));
    // Another half unit past the dumpster, so a full unit outside the radius.
    Game::EnemyController* far = Enemy(dumpster->Position() + away.Normalized() * 0.5f);
    Frames(1);

    BlastJournal journal(*hub, *player);
    int inRange = 0;
    // Counted before the shot, since the blast moves props. The barrel itself is at distance 0 and
    // is included; the strict comparison leaves out a prop exactly at the radius.
    for (const ItemView* item : module->AllItems())
        inRange += Horizontal(item->Position(), barrel->Position()) < radius ? 1 : 0;
    Shoot(*barrel);

    EXPECT_EQ(journal.itemExplosions, 1) << "the player's ROCKET_EXPLOSIVE, as a prop";
    EXPECT_EQ(journal.blasts, 1);
    EXPECT_FALSE(beside->IsAlive());
    EXPECT_FALSE(above->IsAlive()) << "the blast reaches by horizontal distance";
    EXPECT_TRUE(far->IsAlive());
    // The enemy beside and the one above; the far one is not counted.
    EXPECT_EQ(journal.killed, 2);
    EXPECT_EQ(journal.effects, inRange) << "one impact effect a prop in range";
    EXPECT_TRUE(barrel->IsDestroy());
    EXPECT_EQ(barrel->CurrentMaterial(), barrel->ExplosionMaterial().get());
    EXPECT_TRUE(board->IsBroken());
    EXPECT_TRUE(hub->Model.IsHitHintBarrel);
    EXPECT_TRUE(hub->Model.IsHitHintBillBoard);
    // The dumpster was out of range, so its hint flag must stay unset although the other two are
    // set.
    EXPECT_FALSE(hub->Model.IsHitHintCardBox);
    // Looks for the barrel's entry rather than comparing the whole list, because the blast may
    // remove hints for other kinds as well.
    EXPECT_NE(std::find(journal.removedHints.begin(), journal.removedHints.end(), ItemType::ExplosionBarrel),
              journal.removedHints.end());
    // Shot and blasted cover is gone from the list, each once; the dumpster out of reach stays.
    EXPECT_EQ(module->NearPlayerItems(), std::vector<ItemView*>{dumpster});
    EXPECT_EQ(hub->NearItems, std::vector<ItemView*>{dumpster});

    // Pushes show up as velocities once physics has stepped, so a few frames pass before they are
    // read.
    Frames(3);
    EXPECT_GT(barrel->Body()->Velocity().y, 0.5f) << "the barrel jumps";
    EXPECT_LT(dumpster->Body()->Velocity().Magnitude(), 0.05f);
    const Vector3 out = board->Position() - barrel->Position();
    for (Engine::Rigidbody* piece : board->Parts()) {
        EXPECT_TRUE(piece->GetGameObject().ActiveSelf());
        EXPECT_FALSE(piece->IsKinematic());
        const Vector3 v = piece->Velocity();
        // A dot product on the ground plane: positive means the piece moves away from the barrel.
        // Vertical speed is left out.
        EXPECT_GT(v.x * out.x + v.z * out.z, 0.0f) << "the pieces fly with the blast's push";
    }

    // A second shot only pushes the scorched barrel.
    Shoot(*barrel);
    EXPECT_EQ(journal.blasts, 1);
    EXPECT_EQ(journal.itemExplosions, 1);
    EXPECT_TRUE(far->IsAlive());
}

// Uses barrels alone as cover and sets off an explosion by hand near the first. This separates
// being caught in a blast from being shot: the first pushes the barrel and removes it as cover,
// the second makes it explode.
TEST_F(ItemModuleTest, ABarrelInAnotherBlastIsPushedButStaysLiveAndThePropAtTheRadiusIsUntouched) {
    Start(6, {0, 0, 2});
    ASSERT_EQ(module->NearPlayerItems().size(), 2u);
    // The plain cast relies on Start having asked for no other kind of cover, and the size check
    // above guards the indexing.
    auto* first = static_cast<Game::ExplosionBarrelView*>(module->NearPlayerItems()[0]);
    auto* second = static_cast<Game::ExplosionBarrelView*>(module->NearPlayerItems()[1]);
    // Whole numbers, so that the prop below lies at exactly the blast's reach.
    const Vector3 centre(std::round(first->Position().x), 0.0f, std::round(first->Position().z));
    // The kind of this prop depends on the layout, which is why the checks below test for a body,
    // a bottle and a hydrant in turn.
    ItemView* edge = module->Items().front();
    edge->SetPosition(centre + Vector3(Radius(), 0.0f, 0.0f));
    // An exact float comparison on purpose: with the smallest rounding error the prop would no
    // longer lie on the boundary and the test would prove nothing about it.
    ASSERT_EQ(Horizontal(edge->Position(), centre), Radius());
    Frames(1);

    BlastJournal journal(*hub, *player);
    hub->SetExplosion(centre, false); // a rocket, say
    EXPECT_EQ(journal.itemExplosions, 0);
    EXPECT_FALSE(first->IsDestroy());
    Frames(3);
    EXPECT_GT(first->Body()->Velocity().Magnitude(), 0.1f);
    if (edge->Body()) {
        const Vector3 v = edge->Body()->Velocity();
        EXPECT_LT(std::hypot(v.x, v.z), 0.05f) << "exactly at the radius: untouched";
    }
    if (auto* bottle = dynamic_cast<Game::BottleView*>(edge)) EXPECT_FALSE(bottle->IsBroken());
    if (auto* hydrant = dynamic_cast<Game::FireHydrantView*>(edge)) EXPECT_FALSE(hydrant->IsWater());
    const bool secondInRange = Horizontal(second->Position(), centre) < Radius();
    EXPECT_EQ(module->NearPlayerItems().size(), secondInRange ? 0u : 1u) << "blasted barrels are no cover";

    // Still live: a bullet sets it off.
    Shoot(*first);
    EXPECT_TRUE(first->IsDestroy());
    EXPECT_EQ(journal.itemExplosions, 1);
    // One from the explosion raised by hand and one from the barrel itself.
    EXPECT_EQ(journal.blasts, 2);
}

// With no barrel placed, the bullet's hit alone breaks the board. The second half lays out the
// same level again to check that a broken board is restored before reuse.
TEST_F(ItemModuleTest, ABillboardShotBurstsOutFromItsCentreAndLetsBulletsThrough) {
    Start(6, {1, 0, 0});
    auto* board = Near<Game::BillBoardView>();
    ASSERT_NE(board, nullptr);
    // Remembered before the shot, to check afterwards that the pieces show the same advert.
    Engine::Material* advert = board->CurrentIcon();
    ASSERT_NE(advert, nullptr);
    Shoot(*board);
    EXPECT_TRUE(board->IsBroken());
    EXPECT_TRUE(module->NearPlayerItems().empty());
    Frames(2);
    // The board's position is at its foot, so the burst is measured from a point 1.05 higher.
    const Vector3 centre = board->Position() + Vector3(0.0f, 1.05f, 0.0f);
    for (Engine::Rigidbody* piece : board->Parts()) {
        const Vector3 out = piece->GetTransform().Position() - centre;
        // A positive dot product means the piece is moving away from the centre.
        EXPECT_GT(Vector3::Dot(piece->Velocity(), out), 0.0f) << "outward from the board's centre";
        EXPECT_EQ(piece->GetGameObject().GetComponent<Engine::MeshRenderer>()->SharedMaterial(), advert);
    }
    // With its colliders off, the broken board no longer stops a ray.
    for (const Engine::Collider* collider : board->Colliders()) EXPECT_FALSE(collider->Enabled());

    // Back in the pool and placed again, it is whole.
    Start(6, {1, 0, 0});
    auto* again = Near<Game::BillBoardView>();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->IsBroken());
    for (Engine::Rigidbody* piece : again->Parts()) EXPECT_FALSE(piece->GetGameObject().ActiveSelf());
}

// Covers three list sizes: one advert is always chosen, several are drawn from all but the last,
// and an empty list leaves the shown advert alone.
TEST_F(ItemModuleTest, ResetIconTakesTheOnlyAdvertAndOtherwiseNeverTheLast) {
    Start(6, {1, 0, 0});
    auto* board = Near<Game::BillBoardView>();
    ASSERT_NE(board, nullptr);
    const std::vector<Engine::MaterialPtr> adverts = board->Icons();
    ASSERT_GE(adverts.size(), 3u);
    // A fixed seed makes the draws the same on each run.
    Game::Utilities::SystemRandom random(7);

    board->SetIcons({adverts[1]});
    board->ResetIcon(random);
    EXPECT_EQ(board->CurrentIcon(), adverts[1].get());

    board->SetIcons(adverts);
    std::set<Engine::Material*> seen;
    // Enough draws that each eligible advert should turn up; with three adverts, two are eligible.
    for (int i = 0; i < 200; ++i) {
        board->ResetIcon(random);
        seen.insert(board->CurrentIcon());
    }
    EXPECT_EQ(seen.size(), adverts.size() - 1);
    EXPECT_EQ(seen.count(adverts.back().get()), 0u);

    board->SetIcons({});
    board->ResetIcon(random);
    EXPECT_NE(board->CurrentIcon(), nullptr) << "no adverts: the board keeps the one it shows";
    // Puts the full list back before the board returns to the pool.
    board->SetIcons(adverts);
}

// Joins the props module to the wave module: the wave's enemy picks its cover from the props
// already placed, waits there, and starts running once that cover is shot.
TEST_F(ItemModuleTest, ACoverEnemyHidesBehindItsBillboardAndLeavesAtOnceWhenItIsShot) {
    Start(6, {1, 0, 0});
    auto* board = Near<Game::BillBoardView>();
    ASSERT_NE(board, nullptr);
    Game::Modules::Wave wave;
    wave.CountCoverBillBoards = 1;
    wave.SpawnDelay = 0.1f;
    wave.Speed = 2.0f;
    wave.NumberWave = 1;
    hub->Model.Level.Wave1 = wave;
    // Empty second and third waves leave the single cover enemy as the one to expect.
    hub->Model.Level.Wave2 = {};
    hub->Model.Level.Wave3 = {};
    auto waves = std::make_unique<Game::Modules::WaveModule>();
    root->Get<Injection::Injector>()->Inject(waves.get());
    waves->Initialize();
    ASSERT_TRUE(RunUntil([&] { return !hub->Enemies.empty(); }, 60));
    Game::UnitController* enemy = hub->Enemies.front();
    auto* hiding = dynamic_cast<Game::EnemyStartMoveLastWaveState*>(enemy->CurrentState());
    ASSERT_NE(hiding, nullptr);
    EXPECT_EQ(hiding->Item(), board);

    const float jump = Param(Game::Config::GameParam::TimeToCenterPart);
    // Converts the jump time to frames at 60 a second and adds six to spare: 0.5 s would give 36
    // frames.
    Frames(static_cast<int>(jump * 60.0f) + 6);
    ASSERT_EQ(dynamic_cast<Game::EnemyStartMoveLastWaveState*>(enemy->CurrentState()), hiding)
        << "it waits behind the board";
    // Behind it as the player sees it: farther from the player, close beside the board.
    EXPECT_GT(Vector3::Distance(enemy->Position(), player->Position()),
              Vector3::Distance(board->Position(), player->Position()));
    EXPECT_LT(Horizontal(enemy->Position(), board->Position()), 0.8f);

    Shoot(*board);
    Frames(2);
    // The state is read afresh from the enemy, since the earlier pointer need not be valid after
    // the change.
    EXPECT_NE(dynamic_cast<Game::EnemyMoveState*>(enemy->CurrentState()), nullptr) << "shot cover: it runs";
    // Disposed here, while the props module and the hub it works with are still running.
    waves->Dispose();
}

// Goes the whole way from a screen tap to the explosion, where the other tests report the hit
// directly through Shoot.
TEST_F(ItemModuleTest, ATapOnABarrelSetsItOffThroughTheBulletsRayCasts) {
    Start(6, {0, 0, 1});
    auto* barrel = Near<Game::ExplosionBarrelView>();
    ASSERT_NE(barrel, nullptr);
    const Vector3 middle = barrel->Position() + Vector3(0.0f, 0.45f, 0.0f);
    // The camera must be turned first, because the screen point of the barrel depends on it.
    LookFromPlayerAt(middle);
    Frames(1);
    Engine::RaycastHit hit;
    // Checks the ray on its own before firing, so a failure here points to the aim or the layers
    // and not to the bullets.
    ASSERT_TRUE(gameView->RaycastItemAndEnemy(gameView->GetScreenRay(ScreenOf(middle)), hit));
    ASSERT_EQ(hit.collider, barrel->Colliders().front()) << "the barrel's collider is on a prop layer";

    BlastJournal journal(*hub, *player);
    Fire(ScreenOf(middle));
    ASSERT_TRUE(RunUntil([&] { return barrel->IsDestroy(); }, 60));
    // Leaves time for the rest of the burst to arrive before the blasts are counted.
    Frames(30);
    EXPECT_EQ(journal.blasts, 1) << "the burst's other bullets only push it";
}

} // namespace
