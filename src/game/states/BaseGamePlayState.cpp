#include "game/states/BaseGamePlayState.h"

namespace Game::States {

BaseGamePlayState::BaseGamePlayState() = default;

BaseGamePlayState::~BaseGamePlayState() = default;

void BaseGamePlayState::Injections(Injection::Fields& fields) {
    fields.Add(_injector);
    fields.Add(_gameView);
}

void BaseGamePlayState::DisposeLevelModules() {
    // By index: a module's Dispose may add or remove modules.
    for (std::size_t i = 0; i < _levelModules.size(); ++i) _levelModules[i]->Dispose();
    for (auto& module : _levelModules) Core::DeferredDelete::Current().Park(std::move(module));
    _levelModules.clear();
}

} // namespace Game::States
