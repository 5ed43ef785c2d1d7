/*
 * Drives GameManager through its events, its searches over the player and the enemies, and a
 * rocket explosion. The results are read from three sides: handlers added to the events, the
 * records and journal of the fake units, and the analytics events a recording back end received.
 * Each test gets a new hub on a small config with hit radius 5 and explosion force (2, 3, 9), on
 * which the expected numbers rest. Units are made by FakeUnits and must then be put into Enemies
 * or Player, as the hub's searches look there.
 */
#include "game/manager/GameManager.h"

#include "analytics/AnalyticManager.h"
#include "game/config/GameConfig.h"

#include "../GameTestUtil.h"
#include "../analytics/RecordingBackEnd.h"
#include "FakeUnits.h"

#include <gtest/gtest.h>

#include <tuple>

using Engine::Vector3;
using Game::GameManager;
using Game::Core::Action;

namespace {

// Members are built from top to bottom and destroyed in reverse. The hub is given raw pointers to
// the config, the analytics manager and the units, so it is declared last and goes first. The
// engine services take the folder's path and therefore follow _dir.
class GameManagerTest : public testing::Test {
protected:
    GameManagerTest()
        : _engine(_dir.Path()),
          _config(Game::Config::GameConfig::Parse(
              GameTest::ValueRange({{"MaxLevelProgressCount", "BazookaHitRadius", "BazookaExplosionForce"},
                                    {"3", "5", "(2, 3, 9)"}}),
              GameTest::ValueRange({GameTest::LevelRow()}))) {
        std::vector<std::unique_ptr<Game::Managers::Analytic::BaseAnalyticManager>> backEnds;
        auto recorder = std::make_unique<GameTest::RecordingBackEnd>(1, _analyticsJournal);
        // The raw pointer is taken before the move, after which the recorder belongs to the
        // analytics manager. It may be used only while the manager keeps its back ends.
        _analytics = recorder.get();
        backEnds.push_back(std::move(recorder));
        _analyticManager.Initialize(std::move(backEnds));
        _hub = std::make_unique<GameManager>(&_config, &_analyticManager);
        // Has to come before a test asks about units or kills them, since the hub reaches them
        // through this interface.
        _hub->SetUnits(&_units);
    }

    GameTest::TempDir _dir;
    GameTest::EngineServices _engine;
    Game::Config::GameConfig _config;
    std::vector<std::string> _analyticsJournal;
    GameTest::RecordingBackEnd* _analytics = nullptr;
    Game::Managers::Analytic::AnalyticManager _analyticManager;
    GameTest::FakeUnits _units;
    std::unique_ptr<GameManager> _hub;
};

// Handlers that write their name into one journal.
struct Journal {
    std::vector<std::string> calls;
    // Must be set before AddsC or RemovesB runs, as both use it without a check.
    Game::Core::Event<>* event = nullptr;
    void A() { calls.push_back("A"); }
    void B() { calls.push_back("B"); }
    void C() { calls.push_back("C"); }
    void AddsC() {
        calls.push_back("AddsC");
        // Runs inside a raise of the same event, so the handler list changes while the event is
        // working through its handlers.
        event->Add(Action<>::Of<&Journal::C>(this));
    }
    void RemovesB() {
        calls.push_back("RemovesB");
        event->Remove(Action<>::Of<&Journal::B>(this));
    }
};

template <auto Method>
Action<> H(Journal& j) {
    // Two Actions made from the same method and object count as equal, so a new one can be given
    // to Remove without keeping the one that was added.
    return Action<>::Of<Method>(&j);
}

template <class... Args>
struct Capture {
    // The decayed types make each tuple hold copies of the arguments, so they can be checked after
    // the raise is over.
    std::vector<std::tuple<std::decay_t<Args>...>> calls;
    void On(Args... args) { calls.emplace_back(args...); }
    // Action<Args...> depends on a template parameter, so the word template is needed for the <
    // after Of to open an argument list.
    Action<Args...> Handler() { return Action<Args...>::template Of<&Capture::On>(this); }
};

// `fire` raises `event` exactly once, with exactly `expected`.
template <class... Args, class EventLike, class Fire>
void ExpectRaises(const char* name, EventLike& event, Fire fire, Args... expected) {
    // Args is deduced from the expected values, so these must have the types the event carries:
    // 2.5f for a float, 3 for an int. For an event without arguments the pack is empty and only
    // the number of calls is tested.
    Capture<Args...> capture;
    event.Add(capture.Handler());
    fire();
    // The capture is local and the ASSERT below can return early, so the handler is removed first.
    // Left in, the event would keep a pointer to an object that is gone.
    event.Remove(capture.Handler());
    // Returns from this helper only, so the calling test goes on with its next event. A size of 1
    // rules out a missing and a double raise, and makes calls[0] valid.
    ASSERT_EQ(capture.calls.size(), 1u) << name;
    EXPECT_TRUE(capture.calls[0] == std::make_tuple(expected...)) << name;
}

} // namespace

// Equal handlers are not merged: the second A is a registration of its own and runs in its own
// place, after B.
TEST_F(GameManagerTest, HandlersRunInOrderAndTwiceWhenAddedTwice) {
    Journal j;
    _hub->GAME_END.Add(H<&Journal::A>(j));
    _hub->GAME_END.Add(H<&Journal::B>(j));
    _hub->GAME_END.Add(H<&Journal::A>(j));
    _hub->FireEndGame();
    EXPECT_EQ(j.calls, (std::vector<std::string>{"A", "B", "A"}));
}

TEST_F(GameManagerTest, RemoveTakesTheLastMatchingRegistration) {
    Journal j;
    _hub->GAME_END.Add(H<&Journal::A>(j));
    _hub->GAME_END.Add(H<&Journal::B>(j));
    _hub->GAME_END.Add(H<&Journal::A>(j));
    // Of the two As the later one goes, so A, B, A becomes A, B. Taking the first would leave B,
    // A.
    _hub->GAME_END.Remove(H<&Journal::A>(j));
    _hub->GAME_END.Remove(H<&Journal::C>(j)); // never added: nothing happens
    _hub->FireEndGame();
    EXPECT_EQ(j.calls, (std::vector<std::string>{"A", "B"}));
    // Another target with the same method is another handler.
    Journal other;
    _hub->GAME_END.Remove(H<&Journal::B>(other));
    j.calls.clear();
    _hub->FireEndGame();
    EXPECT_EQ(j.calls, (std::vector<std::string>{"A", "B"}));
}

TEST_F(GameManagerTest, ChangesDuringARaiseApplyFromTheNextRaise) {
    Journal j;
    j.event = &_hub->GAME_END;
    _hub->GAME_END.Add(H<&Journal::AddsC>(j));
    _hub->GAME_END.Add(H<&Journal::RemovesB>(j));
    _hub->GAME_END.Add(H<&Journal::B>(j));
    _hub->FireEndGame();
    // The raise works on the list as it began: B still runs, C does not yet.
    EXPECT_EQ(j.calls, (std::vector<std::string>{"AddsC", "RemovesB", "B"}));
    j.calls.clear();
    // The list now starts as AddsC, RemovesB, C. AddsC adds a second C during this raise, which
    // again waits for the next one, and RemovesB finds no B left to take out, so C runs once.
    _hub->FireEndGame();
    EXPECT_EQ(j.calls, (std::vector<std::string>{"AddsC", "RemovesB", "C"}));
}

// Pairs each call with the event it must raise. The names do not always match, as with FireKill
// and UNIT_KILLED or FireAddNewIcon and UNIT_START_MOVE, so the pairs are spelled out.
TEST_F(GameManagerTest, EveryRaiseOperationRaisesItsEventWithItsArguments) {
    GameManager& h = *_hub;
    auto* unit = _units.Add({});
    // The item and helicopter pointers are addresses of unrelated fixture members. They are there
    // to be compared at the other end, which works as long as the hub passes them on without
    // reading through them.
    auto* item = static_cast<Game::ItemView*>(static_cast<void*>(&_analytics));
    auto* helicopter = static_cast<Game::HelicopterController*>(static_cast<void*>(&_units));
    auto* transform = _units.ViewTransform(*unit);
    // Six different numbers, so swapped points or mixed-up components cannot pass.
    const Vector3 p(1, 2, 3), q(4, 5, 6);
    using Game::EnemyType;
    using Game::ItemType;
    using Game::WeaponType;

    ExpectRaises("ESCAPE_FROM_HELICOPTER", h.ESCAPE_FROM_HELICOPTER, [&] { h.FireEscapeFromHelicopter(); });
    ExpectRaises(
        "ADD_NEW_BULLET", h.ADD_NEW_BULLET, [&] { h.FireAddNewBullet(WeaponType::Bazooka, unit); },
        WeaponType::Bazooka, unit);
    ExpectRaises("SPEED_UP_BULLETS", h.SPEED_UP_BULLETS, [&] { h.FireSpeedUpBullets(); });
    ExpectRaises(
        "FLOOR_HIT", h.FLOOR_HIT, [&] { h.FireFloorHit(p); }, p);
    ExpectRaises(
        "DOLLAR_HIT", h.DOLLAR_HIT, [&] { h.FireDollarHit(p); }, p);
    ExpectRaises(
        "DOLLAR_MOVE", h.DOLLAR_MOVE, [&] { h.FireDollarMove(p); }, p);
    ExpectRaises(
        "ITEM_HIT_EFFECT", h.ITEM_HIT_EFFECT, [&] { h.FireItemHitEffect(p); }, p);
    ExpectRaises(
        "GAME_BREAK", h.GAME_BREAK, [&] { h.FireGameBreak(Game::GameBreakType::Exit); },
        Game::GameBreakType::Exit);
    ExpectRaises(
        "GAME_WIN", h.GAME_WIN, [&] { h.FireGameWin(Game::GameWinType::Next); }, Game::GameWinType::Next);
    ExpectRaises("GAME_END", h.GAME_END, [&] { h.FireEndGame(); });
    ExpectRaises("LOST_GAME", h.LOST_GAME, [&] { h.FireLostGame(); });
    ExpectRaises("END_TRANSITION", h.END_TRANSITION, [&] { h.FireEndTransition(); });
    ExpectRaises("NEXT_LEVEL", h.NEXT_LEVEL, [&] { h.FireNextLevel(); });
    ExpectRaises(
        "UNIT_KILLED", h.UNIT_KILLED, [&] { h.FireKill(p, q, transform); }, p, q, transform);
    ExpectRaises(
        "UNIT_IN_FOG", h.UNIT_IN_FOG, [&] { h.FireEnemyInFogOrHelicopter(p, q, transform); }, p, q,
        transform);
    ExpectRaises(
        "UNIT_START_MOVE", h.UNIT_START_MOVE, [&] { h.FireAddNewIcon(2.5f, transform); }, 2.5f, transform);
    ExpectRaises("SET_NEW_LEVEL", h.SET_NEW_LEVEL, [&] { h.FireSetNewLevel(); });
    ExpectRaises(
        "CREATE_UNIT", h.CREATE_UNIT, [&] { h.FireCreateUnit(unit); }, unit);
    ExpectRaises(
        "HIT_UNIT", h.HIT_UNIT, [&] { h.FireHitUnit(unit); }, unit);
    ExpectRaises(
        "ENEMY_KILL", h.ENEMY_KILL, [&] { h.FireEnemyKill(p, true); }, p, true);
    ExpectRaises(
        "ENEMIES_KILL", h.ENEMIES_KILL, [&] { h.FireEnemiesKill(p, 3); }, p, 3);
    ExpectRaises(
        "FIRST_ENEMY_TAP", h.FIRST_ENEMY_TAP, [&] { h.FireFirstEnemyTap(unit); }, unit);
    ExpectRaises(
        "FIRST_ARMOR_ENEMY_TAP", h.FIRST_ARMOR_ENEMY_TAP, [&] { h.FireFirstArmorEnemyTap(unit); }, unit);
    ExpectRaises(
        "FIRST_PARACHUTIST_TAP", h.FIRST_PARACHUTIST_TAP, [&] { h.FireFirstParachutistEnemyTap(unit); },
        unit);
    ExpectRaises(
        "FIRST_MINI_GAME_ENEMY_TAP", h.FIRST_MINI_GAME_ENEMY_TAP, [&] { h.FireFirstMiniGameEnemyTap(unit); },
        unit);
    ExpectRaises(
        "FIRST_HIDE_ENEMY_TAP", h.FIRST_HIDE_ENEMY_TAP, [&] { h.FireFirstHideEnemyTap(item); }, item);
    ExpectRaises(
        "FIRST_HELICOPTER_TAP", h.FIRST_HELICOPTER_TAP, [&] { h.FireFirstHelicopterTap(helicopter); },
        helicopter);
    ExpectRaises("TUTORIAL_COMPLETE", h.TUTORIAL_COMPLETE, [&] { h.FireTutorialComplete(); });
    ExpectRaises(
        "ADD_ITEM_HINT", h.ADD_ITEM_HINT, [&] { h.FireAddItemHint(p, ItemType::Dumpster); }, p,
        ItemType::Dumpster);
    ExpectRaises(
        "ADD_UNIT_HINT", h.ADD_UNIT_HINT, [&] { h.FireAddUnitHint(p, EnemyType::Tank); }, p, EnemyType::Tank);
    ExpectRaises(
        "ADD_HELICOPTER_HINT", h.ADD_HELICOPTER_HINT, [&] { h.FireAddHelicopterHint(p); }, p);
    ExpectRaises(
        "REMOVE_ITEM_HINTS", h.REMOVE_ITEM_HINTS, [&] { h.FireRemoveItemHints(ItemType::BillBoard); },
        ItemType::BillBoard);
    ExpectRaises("REMOVE_UNIT_HINTS", h.REMOVE_UNIT_HINTS, [&] { h.FireRemoveUnitHints(); });
    ExpectRaises("REMOVE_HELICOPTER_HINTS", h.REMOVE_HELICOPTER_HINTS,
                 [&] { h.FireRemoveHelicopterHints(); });

    // The two whose arguments have no equality of their own.
    Capture<Vector3, Engine::Ray, Engine::Vector2> rocket;
    h.ADD_NEW_ROCKET.Add(rocket.Handler());
    h.FireAddNewRocket(p, Engine::Ray(q, Vector3(0, 0, 2)), Engine::Vector2(7, 8));
    ASSERT_EQ(rocket.calls.size(), 1u);
    EXPECT_EQ(std::get<0>(rocket.calls[0]), p);
    // Only the ray's origin is compared; its direction is left out of the check.
    EXPECT_EQ(std::get<1>(rocket.calls[0]).origin, q);
    EXPECT_EQ(std::get<2>(rocket.calls[0]), Engine::Vector2(7, 8));
    Capture<Engine::RaycastHit, Vector3> itemHit;
    h.ITEM_HIT.Add(itemHit.Handler());
    Engine::RaycastHit hit;
    // The one field set here and compared below, which tells this hit from a default one.
    hit.point = q;
    h.FireItemHit(hit, p);
    ASSERT_EQ(itemHit.calls.size(), 1u);
    EXPECT_EQ(std::get<0>(itemHit.calls[0]).point, q);
    EXPECT_EQ(std::get<1>(itemHit.calls[0]), p);
}

TEST_F(GameManagerTest, AliveEnemiesAreThoseNeitherDeadNorEscaped) {
    EXPECT_EQ(_hub->CountAliveEnemies(), 0);
    _hub->Enemies = {_units.Add({}), _units.Add({.alive = false}), _units.Add({.escaped = true}),
                     _units.Add({})};
    // Four units less one dead and one escaped. The escaped one still has alive set, so counting
    // by alive alone would give 3.
    EXPECT_EQ(_hub->CountAliveEnemies(), 2);
}

TEST_F(GameManagerTest, FindUnitControllerLooksAtThePlayerThenTheEnemies) {
    auto* a = _units.Add({});
    auto* b = _units.Add({});
    // Has a record and a view like the others but is not put into Enemies, so the hub must answer
    // null for its view.
    auto* stranger = _units.Add({});
    _hub->Enemies = {a, b};
    _hub->Player = _units.Player();
    EXPECT_EQ(_hub->FindUnitController(_units.ViewOf(b)), b);
    // Player is not itself a unit: the hub gets the unit through AsUnit, and the view of that unit
    // is the one that matches.
    EXPECT_EQ(_hub->FindUnitController(_units.ViewOf(_units.PlayerUnit())), _units.PlayerUnit());
    EXPECT_EQ(_hub->FindUnitController(_units.ViewOf(stranger)), nullptr);
    EXPECT_EQ(_hub->FindUnitController(nullptr), nullptr);
}

TEST_F(GameManagerTest, KillAnalyticsFollowTheReportedKindOfEnemy) {
    // LevelIndex counts from 0 and the event names from 1, so 4 gives the suffix 5.
    _hub->Model.LevelIndex = 4;
    // These units are neither dead nor in Enemies. The event name follows from the type in the
    // record, so nothing else has to be set up.
    _hub->SearchEventUnitKilled(_units.Add({.type = Game::EnemyType::Default}));
    _hub->SearchEventUnitKilled(_units.Add({.type = Game::EnemyType::Tank}));
    _hub->SearchEventUnitKilled(_units.Add({.type = Game::EnemyType::Parachutist}));
    ASSERT_EQ(_analytics->sent.size(), 3u);
    EXPECT_EQ(_analytics->sent[0].name, "target_killed_5");
    EXPECT_EQ(_analytics->sent[1].name, "armed_killed_5");
    EXPECT_EQ(_analytics->sent[2].name, "parachutist_killed_5");
    EXPECT_EQ(_analytics->sent[0].args, (Game::Managers::Analytic::EventArgs{{"time", "0"}}));
}

TEST_F(GameManagerTest, ARocketThatKillsNoOneStillHitsTheProps) {
    _hub->Player = _units.Player();
    // The blast below is at (1, 0, 1), which puts this enemy about 19 away, far beyond the radius
    // of 5.
    _hub->Enemies = {_units.Add({.position = {20, 0, 0}})};
    Capture<Vector3, Vector3, float> props;
    Capture<Vector3, int> series;
    _hub->ITEM_ROCKET_HIT.Add(props.Handler());
    _hub->ENEMIES_KILL.Add(series.Handler());
    // The second argument reaches FireRocketExplosion as isItem, and the fake then adds "at an
    // item" to its journal entry.
    _hub->SetExplosion({1, 0, 1}, true);
    // Compares the whole journal, so an unwanted "die" entry would fail here too.
    EXPECT_EQ(_units.journal, std::vector<std::string>{"player rocket explosion at an item"});
    ASSERT_EQ(props.calls.size(), 1u);
    // The props get the blast position, the whole force with its z of 9, and the hit radius, even
    // though no unit was hit.
    EXPECT_TRUE(props.calls[0] == std::make_tuple(Vector3(1, 0, 1), Vector3(2, 3, 9), 5.0f));
    // A blast without victims raises no series event at all, not one with a count of 0.
    EXPECT_TRUE(series.calls.empty());
    ASSERT_EQ(_analytics->sent.size(), 1u);
    EXPECT_EQ(_analytics->sent[0].name, "explosive_activated_1");
}

// Which of the hub's events a rocket raised, in order.
struct ExplosionJournal {
    GameTest::FakeUnits* units = nullptr;
    // One list shared by the three handlers shows the order between different events, which a
    // separate capture for each could not.
    std::vector<std::string> calls{};
    void Hit(Game::UnitController* u) { calls.push_back("hit " + std::to_string(units->Slot(u))); }
    void Killed(Vector3, Vector3 lookAt, Engine::Transform*) { calls.push_back("killed"); }
    void Dollar(Vector3) { calls.push_back("dollar"); }
};

// The distance counts x and z only and must be below 5. farAbove is 40 up but just 2 away on the
// ground, so it dies; last is about 1.41 away; onTheRadius is at the root of 9 + 16, exactly 5,
// and lives. outside is 6 away, and dead lies within reach but must not be killed again.
TEST_F(GameManagerTest, ARocketKillsEveryLivingEnemyInItsHorizontalRadius) {
    const Vector3 blast(0, 0, 0);
    _hub->Player = _units.Player();
    auto* near = _units.Add({.position = {1, 0, 0}});
    auto* dead = _units.Add({.position = {0, 0, 1}, .alive = false});
    auto* onTheRadius = _units.Add({.position = {3, 0, 4}}); // exactly 5 away: spared
    auto* farAbove = _units.Add({.position = {0, 40, -2}, .type = Game::EnemyType::Tank});
    auto* outside = _units.Add({.position = {6, 0, 0}});
    auto* last = _units.Add({.position = {-1, 0, -1}, .type = Game::EnemyType::Parachutist});
    _hub->Enemies = {near, dead, onTheRadius, farAbove, outside, last};

    ExplosionJournal journal{&_units};
    _hub->HIT_UNIT.Add(Action<Game::UnitController*>::Of<&ExplosionJournal::Hit>(&journal));
    _hub->UNIT_KILLED.Add(
        Action<Vector3, Vector3, Engine::Transform*>::Of<&ExplosionJournal::Killed>(&journal));
    _hub->DOLLAR_HIT.Add(Action<Vector3>::Of<&ExplosionJournal::Dollar>(&journal));
    // The journal keeps only names, so a second handler on the same event catches the arguments of
    // UNIT_KILLED.
    Capture<Vector3, Vector3, Engine::Transform*> killed;
    _hub->UNIT_KILLED.Add(killed.Handler());
    Capture<Vector3, int> series;
    _hub->ENEMIES_KILL.Add(series.Handler());
    _hub->SetExplosion(blast, false);

    // From the last enemy to the first; each one hit, killed and paid out before the next.
    const std::string n = std::to_string(_units.Slot(near)), a = std::to_string(_units.Slot(farAbove)),
                      l = std::to_string(_units.Slot(last));
    // Slots follow the order of the Add calls, so l is 5, a is 3 and n is 0. Walking the list
    // backwards gives hit 5, hit 3, hit 0.
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"hit " + l, "killed", "dollar", "hit " + a, "killed",
                                                       "dollar", "hit " + n, "killed", "dollar"}));
    // died is set by Die alone, so it shows that the hub left this unit be; alive was false from
    // the start and would prove nothing.
    EXPECT_FALSE(_units.Of(dead).died);
    EXPECT_FALSE(_units.Of(onTheRadius).died);
    EXPECT_FALSE(_units.Of(outside).died);
    ASSERT_EQ(series.calls.size(), 1u);
    // The position of the first hit enemy in the list, before it died.
    EXPECT_TRUE(series.calls[0] == std::make_tuple(Vector3(1, 0, 0), 3));
    // UNIT_KILLED carries the body's position after death and the blast as look-at point.
    EXPECT_EQ(std::get<0>(killed.calls.back()), Vector3(1, -0.5f, 0));
    // Enemies die from last to first, so the final entry belongs to near, the first in the list.
    EXPECT_EQ(std::get<1>(killed.calls.back()), blast);
    // force.x times the offset from the blast, plus force.y upwards; force.z unused.
    EXPECT_EQ(_units.Of(near).impulse, Vector3(2, -1, 0) + Vector3(0, 3, 0));
    // The body is at y 39.5 after its drop of 0.5, and (0, 39.5, -2) times 2 is (0, 79, -4). The
    // height before death would give 80, so this also proves that the position is read again after
    // Die.
    EXPECT_EQ(_units.Of(farAbove).impulse, Vector3(0, 79, -4) + Vector3(0, 3, 0));
    // One explosive event, then one kill event per victim by its kind.
    std::vector<std::string> names;
    for (const auto& sent : _analytics->sent) names.push_back(sent.name);
    // The kill names come in the order of the deaths, from the last enemy to the first. The suffix
    // 1 stands for LevelIndex 0, which this test leaves as it was.
    EXPECT_EQ(names, (std::vector<std::string>{"explosive_activated_1", "parachutist_killed_1",
                                               "armed_killed_1", "target_killed_1"}));
}
