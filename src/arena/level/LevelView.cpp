/*
 * Binds the level's scene references by name and makes two small changes to them, setting the
 * ground's height and hiding the road markers.
 */
#include "arena/level/LevelView.h"

#include "arena/fog/PedestalView.h"
#include "arena/helicopter/HelicopterView.h"
#include "core/pool/ComponentPoolFactory.h"
#include "platform/base/Assert.h"
#include "platform/scene/Transform.h"

namespace Game {

void LevelView::Describe(Engine::ComponentType<LevelView>& t) {
    t.Field("PlayerPoolFactory", &LevelView::_playerPoolFactory)
        .Field("EnemyPoolFactory", &LevelView::_enemyPoolFactory)
        .Field("Helicopter", &LevelView::_helicopter)
        .Field("PedestalView", &LevelView::_pedestalView)
        .Field("RoadPoints", &LevelView::_roadPoints)
        .Field("FogBlock", &LevelView::_fogBlock)
        .Field("Ground", &LevelView::_ground);
}

void LevelView::SetGroundHeight(float y) {
    Engine::Ensure(_ground != nullptr, "LevelView::SetGroundHeight(): no ground");
    // x and z are written back to their constants, so a sideways shift made elsewhere is lost.
    _ground->SetLocalPosition({kGroundPosition.x, y, kGroundPosition.z});
}

void LevelView::Start() {
    // The markers are only switched off; their pointers stay in the list for callers of
    // RoadPoints.
    for (Engine::Transform* point : _roadPoints)
        if (point) point->GetGameObject().SetActive(false);
}

} // namespace Game
