/*
 * Checks small helpers for strings, arrays, random picks, enums and scene trees, mostly by
 * comparing whole result lists so that order and length count too. The enum part needs set-up:
 * Weapon gets its own EnumValues table, which has to stand before the test that lists its values.
 */
#include "core/utilities/ArrayUtils.h"
#include "core/utilities/EnumUtils.h"
#include "core/utilities/ExtensionMethods.h"
#include "core/utilities/FindAllChild.h"
#include "core/utilities/StringUtil.h"
#include "platform/random/Random.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Game::Utilities;

TEST(StringUtil, SplitKeepsEmptyParts) {
    struct Case {
        const char* text;
        const char* separator;
        std::vector<std::string> parts;
    };
    // A text with n separators gives n + 1 parts, so ",a," gives three and an empty text gives one
    // empty part. An empty separator leaves the text whole.
    const Case cases[] = {
        {"a,b", ",", {"a", "b"}}, {"a,,b", ",", {"a", "", "b"}},      {",a,", ",", {"", "a", ""}},
        {"", ",", {""}},          {"1--2--3", "--", {"1", "2", "3"}}, {"abc", "", {"abc"}},
    };
    for (const Case& c : cases) EXPECT_EQ(StringUtil::Split(c.text, c.separator), c.parts) << c.text;
}

TEST(ArrayUtils, GrowsAndShrinksInPlace) {
    std::vector<int> array{1, 2, 3, 2};
    ArrayUtils::Add(array, 9);
    // The 2 is how many elements to take from the front of the source, so 6 is left out.
    ArrayUtils::AddRange(array, 2, std::vector<int>{7, 8, 6});
    EXPECT_EQ(array, (std::vector<int>{1, 2, 3, 2, 9, 7, 8}));
    // Removes the first match only; the later 2 stays.
    ArrayUtils::Remove(array, 2);
    EXPECT_EQ(array, (std::vector<int>{1, 3, 2, 9, 7, 8}));
    // Index 5 is the last element, 8; removing index 0 afterwards takes the 1 and moves the rest
    // down.
    ArrayUtils::RemoveAt(array, 5);
    ArrayUtils::RemoveAt(array, 0);
    EXPECT_EQ(array, (std::vector<int>{3, 2, 9, 7}));
}

TEST(ExtensionMethods, GetRandomGivesAnElementOrNothing) {
    Engine::Random engineRandom(5);
    Engine::Random::Scope scope(engineRandom);
    SystemRandom random(5);
    std::vector<int> empty;
    // The result is a pointer, which lets an empty vector answer with null.
    EXPECT_EQ(ExtensionMethods::GetRandom(empty), nullptr);
    EXPECT_EQ(ExtensionMethods::GetRandom(empty, random), nullptr);

    std::vector<int> values{10, 20, 30};
    for (int i = 0; i < 20; ++i) {
        const int* a = ExtensionMethods::GetRandom(values);
        const int* b = ExtensionMethods::GetRandom(values, random);
        // The pointer must lead into the vector itself, not to a copy, so it is valid only as long
        // as the vector's storage.
        ASSERT_TRUE(a >= values.data() && a < values.data() + 3);
        ASSERT_TRUE(b >= values.data() && b < values.data() + 3);
    }
}

// Part has no table of its own, and its list stops before kCount, so kCount must stay last.
enum class Part { Head, Body, Legs, kCount };
enum class Weapon { Sniper = 3, Bazooka = 4, EnemyRifle = 5 };

} // namespace

// Weapon starts at 3 and has no kCount, so its values are listed by hand; a new enumerator has to
// be added here as well. The unnamed namespace is closed around this because a specialization must
// stand in a namespace that encloses the template.
template <>
struct Game::Utilities::EnumValues<Weapon> {
    static constexpr Weapon values[] = {Weapon::Sniper, Weapon::Bazooka, Weapon::EnemyRifle};
};

namespace {

TEST(EnumUtils, GetValuesListsTheValuesInDeclarationOrder) {
    EXPECT_EQ(EnumUtils::GetValues<Part>(), (std::vector<Part>{Part::Head, Part::Body, Part::Legs}));
    EXPECT_EQ(EnumUtils::GetValues<Weapon>(),
              (std::vector<Weapon>{Weapon::Sniper, Weapon::Bazooka, Weapon::EnemyRifle}));
}

TEST(FindAllChild, WalksDescendantsDepthFirst) {
    Engine::Scene scene;
    Engine::Scene::Scope scope(scene);
    Engine::GameObject* root = scene.CreateGameObject("Root");
    Engine::GameObject* a = scene.CreateGameObject("A", &root->GetTransform());
    scene.CreateGameObject("A1", &a->GetTransform());
    Engine::GameObject* b = scene.CreateGameObject("B", &root->GetTransform());
    // An inactive object and its children are still listed: both B and B1 are expected below,
    // while the root itself is not.
    b->SetActive(false);
    scene.CreateGameObject("B1", &b->GetTransform());
    std::vector<std::string> names;
    for (Engine::GameObject* o : FindAllChild::GetAllChilds(*root)) names.push_back(o->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "A1", "B", "B1"}));
    EXPECT_EQ(FindAllChild::GetAllChilds(root->GetTransform()).size(), 4u);
}

} // namespace
