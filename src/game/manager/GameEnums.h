#pragma once
// The small enumerations the event hub's events carry. Their values are fixed by the design and
// shared by every part of the game, so they live here, next to the hub.
namespace Game {

// What the pause HUD asks for.
enum class GameBreakType : int { Pause = 0, Continue = 1, Restart = 2, Exit = 3 };
// What the win HUD asks for.
enum class GameWinType : int { Home = 0, Restart = 1, Next = 2 };
// The kind of an enemy: what the factory built, or what the game reports.
enum class EnemyType : int { Default = 0, Tank = 1, Parachutist = 2 };
// The weapon a shot comes from.
enum class WeaponType : int { Sniper = 3, Bazooka = 4, EnemyRifle = 5 };
// The kinds of props.
enum class ItemType : int {
    None = 0,
    FireHydrant = 1,
    ExplosionBarrel = 2,
    Bottle = 3,
    BillBoard = 4,
    LetterBox = 5,
    MailBox = 6,
    RoadCone = 7,
    RubbishBin = 8,
    ColaBottle = 9,
    CardBoard = 10,
    Dumpster = 11,
};

} // namespace Game

namespace Game::States {

// Which part of a level is running.
enum class GamePartType : int { Arena = 0, MiniGame = 1, Parachutist = 2 };

} // namespace Game::States
