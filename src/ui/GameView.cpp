#include "ui/GameView.h"

#include "platform/scene/ReferenceMap.h"

namespace Game::UI {

void GameView::RemapReferences(const Engine::ReferenceMap& map) { map.Remap(_levelObject); }

} // namespace Game::UI
