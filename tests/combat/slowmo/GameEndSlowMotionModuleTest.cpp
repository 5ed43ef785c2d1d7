// The rocket kill-cam's time scales: applied as asked, and cut short by a tap off the UI.
#include "combat/slowmo/SlowMotionFixture.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

namespace {

using SlowMotionTest::SlowMotionFixture;

using GameEndSlowMotionModuleTest = SlowMotionFixture;

TEST_F(GameEndSlowMotionModuleTest, AppliesTheAskedTimeScaleUntilATapOffTheUi) {
    slowMo->SceneSlowMotion(0.05f);
    EXPECT_FLOAT_EQ(TimeScale(), 0.05f);
    EXPECT_FLOAT_EQ(hub->Model.CurrentTimeScale, 0.05f) << "remembered for the pause screen";
    EXPECT_TRUE(gameEnd->IsSkip());

    // The order matters here: this tap comes while the request is still open, so an unchanged 0.05
    // shows that the tap was ignored, not that nothing was left to skip.
    Tap(ScreenCenter(*GetScene().Find("Hud/Menu/NextSkin")));
    EXPECT_FLOAT_EQ(TimeScale(), 0.05f) << "a tap on the UI is not a skip";
    Tap(OffUi());
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(hub->Model.CurrentTimeScale, 1.0f);
    EXPECT_FALSE(gameEnd->IsSkip());

    // The earlier request is used up by now, so 0.5 plays a scale set by other code, which a tap
    // must not reset to 1.
    hub->Model.SetTimeScaleWithSave(0.5f);
    Tap(OffUi());
    EXPECT_FLOAT_EQ(TimeScale(), 0.5f) << "without a request a tap changes nothing";
    slowMo->SceneSlowMotion(0.3f);
    EXPECT_FLOAT_EQ(TimeScale(), 0.3f);
    EXPECT_EQ(gameEnds, 0);
}

} // namespace
