/*
 * Lets tests run the hub on units with no real object behind them. A handle is the address of one
 * byte in an array; its offset is the slot, and the same slot picks the view and the transform,
 * while a map from handle to record holds the state. Tests add units, give the handles to the hub,
 * then read the records and the journal. Handles may be compared and passed on but not
 * dereferenced, and they point into this object, so it must not be copied or moved while they are
 * in use.
 */
#pragma once
// Units for the hub's tests, before the arena's units exist: opaque handles with a record each,
// answered through the hub's unit interface, and a journal of what the hub asked them to do.
#include "game/manager/HubUnits.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace GameTest {

class FakeUnits final : public Game::HubUnits {
public:
    struct Record {
        Engine::Vector3 position{};
        bool alive = true;
        bool escaped = false;
        Game::EnemyType type = Game::EnemyType::Default;
        Engine::Vector3 impulse{};
        bool died = false;
    };

    // A new unit handle with its record.
    Game::UnitController* Add(Record record) {
        // Slots are handed out from 0 and not reused. Slot 15 belongs to the player, so at most 15
        // units can be added; the count is not checked.
        Game::UnitController* unit = Handle(_count++);
        _records[unit] = record;
        return unit;
    }
    // This address lies outside the unit bytes, so it has no slot of its own. AsUnit leads from it
    // to PlayerUnit, which has one.
    Game::PlayerController* Player() {
        return static_cast<Game::PlayerController*>(static_cast<void*>(&_player));
    }
    // Add makes no record for this handle, so the lookups by at throw for it, while its slot, view
    // and transform still work.
    Game::UnitController* PlayerUnit() { return Handle(kPlayerSlot); }
    Game::UnitView* ViewOf(const Game::UnitController* unit) const {
        return static_cast<Game::UnitView*>(static_cast<void*>(const_cast<char*>(&_views[Slot(unit)])));
    }
    Record& Of(const Game::UnitController* unit) { return _records.at(unit); }

    std::vector<std::string> journal;

    bool IsAlive(const Game::UnitController& unit) const override { return _records.at(&unit).alive; }
    bool IsEscaped(const Game::UnitController& unit) const override { return _records.at(&unit).escaped; }
    Game::EnemyType DefinitionEnemyType(const Game::UnitController& unit) const override {
        return _records.at(&unit).type;
    }
    Engine::Vector3 Position(const Game::UnitController& unit) const override {
        return _records.at(&unit).position;
    }
    Game::UnitView* View(const Game::UnitController& unit) const override { return ViewOf(&unit); }
    Engine::Transform* ViewTransform(const Game::UnitController& unit) const override {
        return static_cast<Engine::Transform*>(
            static_cast<void*>(const_cast<char*>(&_transforms[Slot(&unit)])));
    }
    Engine::Vector3 BagPosition(const Game::UnitController& unit) const override {
        return _records.at(&unit).position + Engine::Vector3(0, 1, 0);
    }
    void Die(Game::UnitController& unit) override {
        Record& r = _records.at(&unit);
        r.alive = false;
        r.died = true;
        // A body drops a little as it dies: the hub must read the position again afterwards.
        r.position.y -= 0.5f;
        journal.push_back("die " + std::to_string(Slot(&unit)));
    }
    void AddImpulse(Game::UnitController& unit, Engine::Vector3 impulse) override {
        // Replaces an earlier impulse instead of adding to it, so a test sees just the last one.
        _records.at(&unit).impulse = impulse;
    }
    Game::UnitController* AsUnit(Game::PlayerController&) const override {
        return const_cast<FakeUnits*>(this)->PlayerUnit();
    }
    void FireRocketExplosion(Game::PlayerController&, Engine::Vector3 position, bool isItem) override {
        journal.push_back(std::string("player rocket explosion") + (isItem ? " at an item" : ""));
        rocketExplosion = position;
    }
    Engine::Vector3 rocketExplosion;

    int Slot(const Game::UnitController* unit) const {
        // Each unit takes one byte, so the distance between the two char pointers is the array
        // index.
        return static_cast<int>(static_cast<const char*>(static_cast<const void*>(unit)) - &_units[0]);
    }

private:
    static constexpr int kPlayerSlot = 15;
    Game::UnitController* Handle(int slot) {
        return static_cast<Game::UnitController*>(static_cast<void*>(&_units[slot]));
    }

    std::array<char, 16> _units{};
    // Views have bytes of their own, so a view's address never equals that of a unit and mixing
    // the two up cannot match by luck.
    std::array<char, 16> _views{};
    std::array<char, 16> _transforms{};
    char _player = 0;
    int _count = 0;
    std::map<const Game::UnitController*, Record> _records;
};

} // namespace GameTest
