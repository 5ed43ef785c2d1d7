/*
 * Checks the town's looping traffic in a running arena: cars share their loop evenly, advance with
 * game time, turn the shorter way and are hidden while they pass the player. The tests reach into
 * the live module, set a car's distance or rotation, run frames, and compare the car's transform
 * with the point the path gives for that distance. A distance may run past the loop's length, so
 * the fixture wraps it before asking the path.
 */
#include "game/ArenaFixture.h"

#include "arena/paths/PathView.h"
#include "arena/units/PlayerController.h"
#include "combat/traffic/CarView.h"
#include "combat/traffic/TrafficModule.h"
#include "combat/traffic/TrafficView.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Game::CarView;
using Game::Modules::TrafficModule;

class TrafficModuleTest : public ArenaTest::ArenaFixture {
protected:
    void SetUp() override {
        PastTheTutorial();
        EnterArena(0);
    }
    TrafficModule& Traffic() { return *Arena()->FindModule<TrafficModule>(); }
    const Game::PathView& Loop(std::size_t i) {
        return *GetScene().Find("Level")->GetComponent<Game::TrafficView>()->Path()[i];
    }
    // Maps a distance onto one lap: on a loop of 40, 100 becomes 100 - 40 * 2 = 20. Floor also
    // brings a negative distance into range, -10 giving 30.
    float Wrapped(float distance, std::size_t loop) {
        const float total = Traffic().TotalDistance()[loop];
        return distance - total * std::floor(distance / total);
    }
    float Yaw(const CarView& car) { return car.GetTransform().LocalEulerAngles().y; }
    // Gives the smallest angle between two headings, from 0 to 180: for 350 and 10, 880 mod 360 is
    // 160, less 180 is -20, so 20. The 540 keeps the fmod argument from going negative as long as
    // a is not more than 540 below b.
    static float Difference(float a, float b) {
        float d = std::fmod(a - b + 540.0f, 360.0f) - 180.0f;
        return std::fabs(d);
    }
};

TEST_F(TrafficModuleTest, EachLoopsCarsStartEvenlySpacedAndDriveOnTheirLoop) {
    ASSERT_EQ(Traffic().Cars().size(), 2u) << "two loops in the town";
    for (std::size_t i = 0; i < Traffic().Cars().size(); ++i) {
        SCOPED_TRACE(i);
        const auto& cars = Traffic().Cars()[i];
        ASSERT_EQ(cars.size(), 3u);
        const float total = Traffic().TotalDistance()[i];
        EXPECT_NEAR(total, Loop(i).TotalDistance(), 1e-3f);
        for (std::size_t j = 1; j < cars.size(); ++j)
            EXPECT_NEAR(cars[j]->Distance - cars[j - 1]->Distance, total / 3.0f, 1e-3f);
    }

    std::vector<float> before;
    for (const auto& cars : Traffic().Cars())
        for (const CarView* car : cars) before.push_back(car->Distance);
    Frames(60);
    const float speed = 8.0f; // CarsSpeed
    // The index walks the saved distances in the same loop and car order in which they were
    // stored, so the two walks must stay alike.
    std::size_t k = 0;
    for (std::size_t i = 0; i < Traffic().Cars().size(); ++i) {
        for (const CarView* car : Traffic().Cars()[i]) {
            EXPECT_NEAR(car->Distance - before[k++], speed * 1.0f, 0.05f);
            EXPECT_LT(Engine::Vector3::Distance(car->GetTransform().Position(),
                                                Loop(i).GetPosition(Wrapped(car->Distance, i))),
                      1e-3f);
        }
    }
}

TEST_F(TrafficModuleTest, CarsStandWhenTimeDoesAndTheirWheelsTurnWithThem) {
    CarView& car = *Traffic().Cars()[0][0];
    Engine::Transform& wheel = *car.Wheels().front();
    const Engine::Quaternion turned = wheel.LocalRotation();
    Frames(2);
    EXPECT_GT(Engine::Quaternion::Angle(turned, wheel.LocalRotation()), 1.0f) << "the wheels turn";

    Engine::Clock::Current().SetTimeScale(0.0f);
    const float distance = car.Distance;
    const Engine::Vector3 at = car.GetTransform().Position();
    const Engine::Quaternion still = wheel.LocalRotation();
    Frames(30);
    EXPECT_EQ(car.Distance, distance);
    EXPECT_EQ(car.GetTransform().Position(), at);
    EXPECT_EQ(Engine::Quaternion::Angle(still, wheel.LocalRotation()), 0.0f);
}

TEST_F(TrafficModuleTest, ADistancePastTheLoopWrapsAndTheCarTurnsTheShorterWay) {
    CarView& car = *Traffic().Cars()[0][0];
    const float total = Traffic().TotalDistance()[0];
    const float step = 8.0f / 60.0f;
    // One frame at speed 8 adds 8/60, which brings the car to 2.5 laps; on the path that must show
    // as half a lap.
    car.Distance = 2.5f * total - step;
    // 170 degrees off the heading: the short way round is back through 170, not on through 190.
    const float heading = 90.0f - Loop(0).GetAngle(0.5f * total);
    car.GetTransform().SetLocalEulerAngles({0.0f, heading + 170.0f, 0.0f});
    Frames(1);
    EXPECT_LT(Engine::Vector3::Distance(car.GetTransform().Position(), Loop(0).GetPosition(0.5f * total)),
              0.01f);
    // One frame turns a sixth of the 170 degrees, about 28.3, leaving the car near heading +
    // 141.7. The long way would take a sixth of 190 and reach about heading + 201.7, some 60
    // degrees off.
    const float t = std::min(10.0f / 60.0f, 1.0f);
    EXPECT_LT(Difference(Yaw(car), heading + 170.0f - t * 170.0f), 0.5f);
}

} // namespace

namespace {

// The second stage's pedestal stands by the first loop's road: a car there is not shown while it
// passes the player and the camera.
TEST_F(TrafficModuleTest, ACarIsNotShownWhileItPassesThePlayer) {
    EnterArena(1);
    const Engine::Vector3 player = Hub().Player->Position();
    const float total = Traffic().TotalDistance()[0];
    float closest = 0.0f;
    float best = 1e9f;
    for (float d = 0.0f; d < total; d += 0.1f) {
        const Engine::Vector3 p = Loop(0).GetPosition(d);
        const float gap = std::hypot(p.x - player.x, p.z - player.z);
        if (gap < best) best = gap, closest = d;
    }
    // This is a precondition on the level: if the road ran farther off, no car would be due to
    // hide and a failure below would mislead.
    ASSERT_LT(best, TrafficModule::kClearance) << "the loop runs by the pedestal";

    CarView& car = *Traffic().Cars()[0][0];
    car.Distance = closest;
    Frames(1);
    EXPECT_FALSE(car.GetGameObject().ActiveSelf()) << "by the player";
    car.Distance = closest + total / 2.0f;
    Frames(1);
    EXPECT_TRUE(car.GetGameObject().ActiveSelf()) << "far from the player";
}

} // namespace
