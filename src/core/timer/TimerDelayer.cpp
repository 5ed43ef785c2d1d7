#include "core/timer/TimerDelayer.h"

#include "platform/time/Clock.h"

namespace Game::Utilities {

IDelayItem::IDelayItem(float delay) : _actionTime(Engine::Clock::Current().Time() + delay) {}

TimerDelayer::TimerDelayer() = default;

TimerDelayer::~TimerDelayer() = default;

bool TimerDelayer::Tick() {
    for (int i = 0; i < static_cast<int>(_items.size()); ++i) {
        float t = Engine::Clock::Current().Time();
        if (t > _items[static_cast<std::size_t>(i)]->ActionTime()) {
            // Out of the list before it runs: the action may add items or reset the delayer.
            std::unique_ptr<IDelayItem> item = std::move(_items[static_cast<std::size_t>(i)]);
            _items.erase(_items.begin() + i);
            --i;
            item->SafeInvoke();
        }
    }
    return !_items.empty();
}

void TimerDelayer::Reset() {
    _items.clear();
}

} // namespace Game::Utilities
