/*
 * Shows that an object parked in DeferredDelete stays alive until Flush, so its owner can let go
 * of it while one of its methods is still running. A Squad owns units, each Unit subscribes to a
 * hit event, and its handler asks the squad to kill it. The Scope makes the local DeferredDelete
 * the one that Current returns, so it has to be open before a unit is killed or a Parent is
 * destroyed.
 */
#include "core/lifetime/DeferredDelete.h"
#include "core/listeners/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Game::Core::Action;
using Game::Core::DeferredDelete;
using Game::Core::Event;

class Squad;

// A unit that gets itself disposed from inside its own handler and keeps working until it returns.
class Unit {
public:
    Unit(Squad* squad, Event<>* hit, int* destroyed) : _squad(squad), _hit(hit), _destroyed(destroyed) {
        // The event keeps a handler bound to this, and the destructor does not remove it, so
        // Dispose has to run before the unit is freed.
        _hit->Add(Action<>::Of<&Unit::OnHit>(this));
    }
    ~Unit() { ++*_destroyed; }

    void Dispose() {
        _hit->Remove(Action<>::Of<&Unit::OnHit>(this));
        _disposed = true;
    }
    void OnHit();

    std::vector<std::string> journal;

private:
    Squad* _squad;
    Event<>* _hit;
    int* _destroyed;
    bool _disposed = false;
};

class Squad {
public:
    void Add(std::unique_ptr<Unit> unit) { _units.push_back(std::move(unit)); }
    void Kill(Unit* unit) {
        for (auto it = _units.begin(); it != _units.end(); ++it) {
            if (it->get() != unit) continue;
            unit->Dispose();
            // Ownership moves out before the erase, which then destroys only an empty pointer.
            // Erasing first would delete the unit while its OnHit is still on the stack.
            DeferredDelete::Current().Park(std::move(*it));
            _units.erase(it);
            // The erase has invalidated the iterator, so the loop must not go on.
            return;
        }
    }
    std::size_t Count() const { return _units.size(); }

private:
    std::vector<std::unique_ptr<Unit>> _units;
};

void Unit::OnHit() {
    journal.push_back("hit");
    _squad->Kill(this);
    // Still on our own stack frame after the owner let go of us.
    journal.push_back(_disposed ? "disposed, still running" : "alive");
}

TEST(DeferredDelete, AnObjectDisposedInsideItsOwnHandlerLivesUntilTheFlush) {
    DeferredDelete deferred;
    DeferredDelete::Scope scope(deferred);
    Event<> hit;
    Squad squad;
    int destroyed = 0;
    auto owned = std::make_unique<Unit>(&squad, &hit, &destroyed);
    Unit* unit = owned.get();
    squad.Add(std::move(owned));

    hit.Invoke();
    EXPECT_EQ(squad.Count(), 0u);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(unit->journal, (std::vector<std::string>{"hit", "disposed, still running"}));
    EXPECT_EQ(hit.Count(), 0);
    EXPECT_EQ(deferred.Count(), 1u);

    deferred.Flush();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(deferred.Count(), 0u);
}

// Parks its child when it goes, as an owner tearing down its parts would.
struct Parent {
    std::unique_ptr<int> child = std::make_unique<int>(1);
    ~Parent() { DeferredDelete::Current().Park(std::move(child)); }
};

TEST(DeferredDelete, FlushAlsoFreesWhatDestructorsParkMeanwhile) {
    DeferredDelete deferred;
    DeferredDelete::Scope scope(deferred);
    deferred.Park(std::make_unique<Parent>());
    deferred.Flush();
    // Destroying the Parent parks its child during the flush, so zero means that Flush also
    // handled entries added after it began.
    EXPECT_EQ(deferred.Count(), 0u);
}

} // namespace
