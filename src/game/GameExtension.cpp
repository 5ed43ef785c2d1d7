/*
 * Creates the game's long-lived services and installs them into the injection context. The
 * caller's vector owns the objects while the context is handed plain pointers, so the vector has
 * to stay alive for as long as the context is used.
 */
#include "game/GameExtension.h"

#include "analytics/AnalyticManager.h"
#include "arena/UnitFactory.h"
#include "audio/SoundModule.h"
#include "core/injection/Context.h"
#include "core/injection/Injector.h"
#include "core/states/GameStateManager.h"
#include "ui/HudManager.h"
#include "ui/InputManager.h"

namespace Game {

namespace {
// Each shared_ptr<void> remembers how to delete its real T, so one list can own unrelated types.
// The returned pointer survives growth of the vector, since only the handles move.
template <class T, class... Args>
T* Own(std::vector<std::shared_ptr<void>>& owned, Args&&... args) {
    auto object = std::make_shared<T>(std::forward<Args>(args)...);
    owned.push_back(object);
    return object.get();
}
} // namespace

void GameExtension::Extend(Injection::Context& context, std::vector<std::shared_ptr<void>>& owned) {
    auto* stateManager = Own<States::GameStateManager>(owned);
    auto* injector = Own<Injection::Injector>(owned, &context);
    auto* hudManager = Own<Managers::HudManager>(owned);
    auto* unitFactory = Own<UnitFactory>(owned);
    auto* inputManager = Own<Managers::InputManager>(owned);
    auto* analyticManager = Own<Managers::Analytic::AnalyticManager>(owned);
    context.Install(stateManager, injector, hudManager, unitFactory, inputManager, analyticManager);
    // Sound lives as long as the run: it starts once the initialise state has made the hub.
    context.Install(Own<Audio::SoundModule>(owned));
}

} // namespace Game
