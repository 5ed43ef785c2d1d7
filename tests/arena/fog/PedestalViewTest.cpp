/*
 * Checks the pedestal's yaw arithmetic. Reading the angle adds 90 degrees to the model's yaw,
 * while setting one turns the model back by that amount from where it stands. Placing the pedestal
 * combines a position with a turn towards the fog, and must give the same result whatever the
 * earlier yaw was.
 */
#include "arena/fog/PedestalView.h"

#include "platform/math/Quaternion.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using Engine::Vector3;
using Game::PedestalView;

namespace {

class PedestalViewTest : public TestSupport::GameFixture {
protected:
    PedestalView* _pedestal = GetScene().CreateGameObject("Pedestal")->AddComponent<PedestalView>();
};

// Angles compared round the circle.
void ExpectSameAngle(float actual, float expected) {
    // The remainder lies within -180..180, so 359.9999 and 0 differ by 0.0001 and not by almost a
    // full turn.
    float difference = std::remainder(actual - expected, 360.0f);
    EXPECT_NEAR(difference, 0.0f, 1e-3f) << actual << " vs " << expected;
}

TEST_F(PedestalViewTest, AnglesReadTheYawPlusNinety) {
    _pedestal->GetTransform().SetEulerAngles({0, 30, 0});
    ExpectSameAngle(_pedestal->Angles(), 120.0f);
}

TEST_F(PedestalViewTest, SettingAnglesTurnsBackByTheValueKeepingPitchAndRoll) {
    _pedestal->GetTransform().SetEulerAngles({5, 200, 3});
    _pedestal->SetAngles(90.0f);
    // The second call shows that turns add up: 200 - 90 - 90 = 20.
    _pedestal->SetAngles(90.0f);
    Vector3 euler = _pedestal->GetTransform().EulerAngles();
    ExpectSameAngle(euler.x, 5.0f);
    ExpectSameAngle(euler.y, 20.0f);
    ExpectSameAngle(euler.z, 3.0f);
}

TEST_F(PedestalViewTest, SetPedestalStandsUnderThePlayerAndReadsTheYawTowardsTheFog) {
    struct Case {
        Vector3 player;
        float yawToFog; // yaw 0 looks along +z, 90 along +x
    };
    const Vector3 fog{0, 1, 0};
    const float kForty = 40.0f * 3.14159265f / 180.0f;
    // Yaw is taken from the direction player to fog. In the last case that is (-cos 40, -sin 40)
    // in x and z, which gives 180 + 50 = 230.
    const Case cases[] = {{{8, 0.88f, 0}, 270.0f},
                          {{0, 0.88f, -8}, 0.0f},
                          {{-8, 0.88f, 0}, 90.0f},
                          {{0, 0.88f, 8}, 180.0f},
                          // Stage 1 of a block at LevelDegree 40 on the ring of radius 8.
                          {{8 * std::cos(kForty), 0.88f, 8 * std::sin(kForty)}, 230.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yawToFog);
        // One pedestal serves all cases, so a yaw left over from the case before would show.
        _pedestal->SetPedestal(c.player, fog);
        EXPECT_EQ(_pedestal->Position(), c.player);
        ExpectSameAngle(_pedestal->Angles(), c.yawToFog);
        // The model itself is turned a quarter back from the viewing direction.
        ExpectSameAngle(_pedestal->GetTransform().EulerAngles().y, c.yawToFog - 90.0f);
    }
}

} // namespace
