#pragma once
// On each hit collider of a character: the unit the part belongs to, so a ray-cast hit finds its
// unit.
#include "platform/scene/Component.h"

namespace Game {

class UnitView;

class UnitPartView final : public Engine::Component {
public:
    UnitPartView() = default;
    UnitPartView(const UnitPartView& other) = default;
    static void Describe(Engine::ComponentType<UnitPartView>& t);

    Game::UnitView* UnitView() const { return _unitView; }
    void SetUnitView(Game::UnitView* view) { _unitView = view; }

private:
    Game::UnitView* _unitView = nullptr;
};

} // namespace Game
