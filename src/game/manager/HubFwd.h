#pragma once
// The play objects the hub refers to, owned by the arena, combat and mini-game code.
namespace Game {

class UnitController;
class PlayerController;
class UnitView;
class HelicopterController;
class FogController;
class ItemView;

} // namespace Game
