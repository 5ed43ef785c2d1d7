/*
 * Checks how the fog circle is placed and how it reaches the shaders. A controller picks its
 * centre from the hub's level index when constructed and writes position, radius, factor and
 * distance to the shader globals. Each test therefore sets the level first, builds the controller,
 * then compares its getters with the globals. The circle the game reads and the radius being drawn
 * are separate values, and the last test holds them apart.
 */
#include "arena/fog/FogController.h"

#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "platform/render/ShaderGlobals.h"

#include "../../game/GameTestUtil.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <memory>

using Engine::Vector3;
using Engine::Vector4;
using Game::FogController;

namespace {

class FogControllerTest : public TestSupport::GameFixture {
protected:
    FogControllerTest()
        : _config(Game::Config::GameConfig::Parse(
              GameTest::ValueRange({{"MaxLevelProgressCount", "UnitHeight"}, {"10", "0.5"}}),
              GameTest::ValueRange({GameTest::LevelRow()}))),
          _hub(std::make_unique<Game::GameManager>(&_config, nullptr)) {}

    Engine::ShaderGlobals& Globals() { return runtime->GetShaderGlobals(); }
    void ExpectFogPosition(Vector4 expected) {
        Vector4 actual = Globals().GetVector(FogController::kFogPosition);
        EXPECT_FLOAT_EQ(actual.x, expected.x);
        EXPECT_FLOAT_EQ(actual.y, expected.y);
        EXPECT_FLOAT_EQ(actual.z, expected.z);
        EXPECT_FLOAT_EQ(actual.w, expected.w);
    }

    Game::Config::GameConfig _config;
    std::unique_ptr<Game::GameManager> _hub;
};

TEST_F(FogControllerTest, EachProgressBlockTakesTheNextSpot) {
    struct Case {
        int levelIndex;
        float x, z;
    };
    // The spot follows the level index divided by 10 in whole numbers: 0 and 9 share block 0, 10
    // starts block 1, and 40 is back at the first spot.
    const Case cases[] = {{0, 0.0f, 0.0f},    {9, 0.0f, 0.0f},   {10, -7.55f, 14.55f},
                          {20, -10.5f, 0.0f}, {30, 8.3f, 14.6f}, {40, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelIndex);
        _hub->Model.LevelIndex = c.levelIndex;
        FogController fog(_hub.get(), &_config);
        EXPECT_EQ(fog.GetPositionHeightZero(), Vector3(c.x, 0, c.z));
        EXPECT_FLOAT_EQ(fog.FogRadius(), 3.0f);
        ExpectFogPosition({c.x, -8.0f, c.z, -0.3f});
        EXPECT_FLOAT_EQ(Globals().GetFloat(FogController::kFogRadius), 3.0f);
        EXPECT_FLOAT_EQ(Globals().GetFloat(FogController::kFogFactor), 3.0f);
        EXPECT_FLOAT_EQ(Globals().GetFloat(FogController::kFogDistance), 2.0f);
    }
}

TEST_F(FogControllerTest, CentreLookupsKeepTheCentreAndSetTheHeight) {
    // 25 / 10 gives block 2, the spot at x -10.5.
    _hub->Model.LevelIndex = 25;
    FogController fog(_hub.get(), &_config);
    EXPECT_EQ(fog.GetPosition(4.0f), Vector3(-10.5f, 4.0f, 0.0f));
    EXPECT_EQ(fog.GetPositionHeightOne(), Vector3(-10.5f, 1.0f, 0.0f));
    // UnitHeight 0.5.
    EXPECT_EQ(fog.GetPositionWithUnitHeight(-1.0f), Vector3(-10.5f, -0.5f, 0.0f));
}

TEST_F(FogControllerTest, SetFogPositionReadsCentreXCentreZAndRadius) {
    FogController fog(_hub.get(), &_config);
    // The vector is no point in space: 5 is the centre's x, 7 its z and 9 the radius.
    fog.SetFogPosition({5, 7, 9});
    EXPECT_EQ(fog.GetPositionHeightZero(), Vector3(5, 0, 7));
    EXPECT_FLOAT_EQ(fog.FogRadius(), 9.0f);
    ExpectFogPosition({5, -8.0f, 7, -0.3f});
    EXPECT_FLOAT_EQ(Globals().GetFloat(FogController::kFogRadius), 9.0f);
    EXPECT_FLOAT_EQ(Globals().GetFloat(FogController::kFogFactor), 9.0f);

    // The optional pair replaces the default -8 and -0.3 in the y and w components.
    fog.SetFogPosition({1, 2, 50}, {-1.0f, 0.5f});
    ExpectFogPosition({1, -1.0f, 2, 0.5f});
    EXPECT_FLOAT_EQ(fog.FogRadius(), 50.0f);
}

TEST_F(FogControllerTest, ChangeFogRadiusClampsTheFactorAndLeavesTheCircle) {
    FogController fog(_hub.get(), &_config);
    struct Case {
        float factor, from, to, drawn;
    };
    // The drawn radius is from + (to - from) * factor, with the factor held to 0..1. So 1.5 counts
    // as 1 and gives 9, and 0.25 from 50 to 0 gives 37.5.
    const Case cases[] = {{1.5f, 3, 9, 9}, {-0.5f, 3, 9, 3}, {0.5f, 3, 9, 6}, {0.25f, 50, 0, 37.5f}};
    for (const Case& c : cases) {
        fog.ChangeFogRadius(c.factor, c.from, c.to);
        EXPECT_FLOAT_EQ(Globals().GetFloat(FogController::kFogRadius), c.drawn);
    }
    EXPECT_FLOAT_EQ(fog.FogRadius(), 3.0f);
    EXPECT_FLOAT_EQ(Globals().GetFloat(FogController::kFogFactor), 3.0f);
}

} // namespace
