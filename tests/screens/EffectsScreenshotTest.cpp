// What a player sees of the armour and the effects, drawn by the offscreen driver: an armoured
// enemy losing its helmet and body armour to the first shot, then falling to the second with blood
// and money. At the phone's two common sizes the pieces and the effects must cover enough of the
// frame to read; at 540x960 the frames are checked against stored ones. FOGSHOT_EFFECT_SHOTS=DIR
// writes every frame looked at into DIR.
#include "game/ArenaFixture.h"

#include "screens/ScreenshotFixture.h"
#include "support/ImageCompare.h"

#include "arena/fog/FogController.h"
#include "arena/player/PlayerIdleState.h"
#include "arena/units/PlayerController.h"
#include "arena/units/UnitController.h"
#include "arena/units/UnitView.h"
#include "core/listeners/Action.h"
#include "platform/gl/PixelImage.h"
#include "platform/gl/WindowRunner.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/Transform.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using Engine::Vector3;

struct Size {
    int width;
    int height;
};

class EffectsScreenshotTest : public TestSupport::ScreenshotFixture<ArenaTest::ArenaFixture>,
                              public ::testing::WithParamInterface<Size> {
protected:
    void SetUp() override {
        PastTheTutorial(); // no lesson stops the moments looked at
        Engine::WindowRunnerOptions options;
        options.width = GetParam().width;
        options.height = GetParam().height;
        OpenWindow(options);
        if (IsSkipped()) return;
        Hub().HIT_UNIT.Add(
            Game::Core::Action<Game::UnitController*>::Of<&EffectsScreenshotTest::OnHit>(this));
    }
    void TearDown() override {
        Hub().HIT_UNIT.Remove(
            Game::Core::Action<Game::UnitController*>::Of<&EffectsScreenshotTest::OnHit>(this));
    }

    Engine::PixelImage Shot(const std::string& name) {
        Engine::PixelImage image = ScreenshotFixture::Shot();
        if (const char* dir = std::getenv("FOGSHOT_EFFECT_SHOTS")) {
            const std::string size =
                std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
            image.SavePng((std::filesystem::path(dir) / (name + "_" + size + ".png")).string());
        }
        return image;
    }
    // The share of the frame that changes when `object` is hidden: how much of the picture it is.
    double ShareOf(const char* path, const Engine::PixelImage& with) {
        Engine::GameObject* object = GetScene().Find(path);
        object->SetActive(false);
        const Engine::PixelImage without = ScreenshotFixture::Shot();
        object->SetActive(true);
        std::size_t changed = 0;
        for (std::size_t i = 0; i < with.pixels.size(); i += 4) {
            int difference = 0;
            for (std::size_t c = 0; c < 3; ++c)
                difference =
                    std::max(difference, std::abs(int(with.pixels[i + c]) - int(without.pixels[i + c])));
            changed += difference > 24 ? 1 : 0;
        }
        return static_cast<double>(changed) / static_cast<double>(with.pixels.size() / 4);
    }
    Engine::Vector2 ChestOnScreen(Game::UnitController* enemy) const {
        const Engine::Camera* camera = Engine::RenderWorld::Current().MainCamera();
        const Vector3 screen = camera->WorldToScreenPoint(enemy->View()->GetArmorPlace().second->Position());
        return {screen.x, screen.y};
    }
    // An armoured enemy that has come well into the ring.
    Game::UnitController* ArmouredEnemyInView() {
        Game::UnitController* found = nullptr;
        RunUntil([&] {
            for (Game::UnitController* enemy : Hub().Enemies) {
                if (!enemy->IsAlive() || enemy->Type != Game::EnemyType::Tank) continue;
                const Vector3 centre = Hub().Fog->GetPositionWithUnitHeight(enemy->Position().y);
                if (Vector3::Distance(enemy->Position(), centre) < Hub().Fog->FogRadius() - 1.0f)
                    found = enemy;
            }
            return found != nullptr;
        });
        return found;
    }
    bool IsPhoneSize() const { return GetParam().width == 540; }

    void OnHit(Game::UnitController*) { ++hits; }

    int hits = 0;
};

TEST_P(EffectsScreenshotTest, TheArmourFliesOffAtTheFirstShotAndBloodAndMoneyShowAtTheSecond) {
    EnterArena(3); // the first stage with armoured runners
    Game::UnitController* enemy = ArmouredEnemyInView();
    ASSERT_NE(enemy, nullptr) << "an armoured runner comes into the ring";

    Tap(ChestOnScreen(enemy));
    ASSERT_TRUE(RunUntil([&] { return hits > 0; }, 2.0f)) << "the burst reaches the armoured enemy";
    ASSERT_TRUE(enemy->IsAlive());
    Frames(9);
    const Engine::PixelImage armour = Shot("effects_armour_hit");
    EXPECT_GT(ShareOf("Level/Armour", armour), 0.0015) << "the helmet and the body armour fly off in sight";
    if (IsPhoneSize()) TestSupport::ExpectMatchesStored(armour, Stored("effects_armour_hit.png"));

    // The next tap counts once the armour is off and the sniper has its next shot.
    ASSERT_TRUE(RunUntil(
        [&] {
            return enemy->Type == Game::EnemyType::Default &&
                   dynamic_cast<Game::PlayerIdleState*>(Hub().Player->CurrentState()) != nullptr;
        },
        1.0f));
    Tap(ChestOnScreen(enemy));
    ASSERT_TRUE(RunUntil([&] { return !enemy->IsAlive(); }, 2.0f)) << "the second shot kills";
    Frames(8);
    const Engine::PixelImage kill = Shot("effects_kill");
    EXPECT_GT(ShareOf("Level/Effects", kill), 0.0025) << "blood and money burst in sight";
    if (IsPhoneSize()) TestSupport::ExpectMatchesStored(kill, Stored("effects_kill.png"));
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, EffectsScreenshotTest,
                         ::testing::Values(Size{540, 960}, Size{1080, 1920}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
