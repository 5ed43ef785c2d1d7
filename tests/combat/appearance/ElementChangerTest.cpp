// The appearance changers' material layouts and skin colouring, on hand-built renderers: which
// material lands in which slot, which slots take the skin colour, and that empty slots (a fresh
// renderer, the bare body or legs) are left alone instead of failing.
#include "combat/appearance/AccessoriesElementChanger.h"
#include "combat/appearance/BodyElementChanger.h"
#include "combat/appearance/FaceElementChanger.h"
#include "combat/appearance/HairElementChanger.h"
#include "combat/appearance/LegsElementChanger.h"
#include "platform/render/Primitives.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using namespace Game;

namespace {

const Color kSkin{0.9f, 0.6f, 0.4f, 1.0f};

MaterialPtr NamedMaterial(const std::string& name) {
    return std::make_shared<Material>(name, Color::White());
}

class ElementChangerTest : public ::testing::Test {
protected:
    // A changer of kind T on its own renderer, with `count` elements named <prefix><i>.
    template <class T>
    T* Make(int count, const std::string& prefix) {
        GameObject* o = scene.CreateGameObject(prefix);
        auto* renderer = o->AddComponent<SkinnedMeshRenderer>();
        auto* changer = o->AddComponent<T>();
        changer->SetRenderer(renderer);
        std::vector<MeshPtr> meshes;
        std::vector<MaterialPtr> materials;
        for (int i = 0; i < count; ++i) {
            meshes.push_back(Primitives::Box());
            materials.push_back(NamedMaterial(prefix + std::to_string(i)));
        }
        changer->SetElements(meshes, materials);
        changer->SetStandartMaterials(NamedMaterial("first"), NamedMaterial("skin"));
        return changer;
    }

    // Slot names as the renderer holds them ("" for an empty slot), instances named like the shared.
    static std::vector<std::string> Slots(const ElementChanger& changer) {
        std::vector<std::string> names;
        for (const MaterialPtr& m : changer.Renderer()->SharedMaterials()) {
            std::string name = m ? m->Name() : "";
            if (auto at = name.find(" (Instance)"); at != std::string::npos) name.erase(at);
            names.push_back(name);
        }
        return names;
    }
    static Color SlotColor(const ElementChanger& changer, std::size_t slot) {
        return changer.Renderer()->SharedMaterials()[slot]->GetColor();
    }

    Scene scene;
    Scene::Scope scope{scene};
};

TEST_F(ElementChangerTest, LegsLayoutsFollowTheDoubleAndReversedLists) {
    struct Case {
        int index;
        std::vector<std::string> slots;
        bool slot1Skin; // whether slot 1 takes the skin colour
    };
    const Case cases[] = {
        {2, {"legs2", "dark"}, true}, // trousers and dark shoes: both tinted
        {0, {"legs0", "dark"}, true},
        {4, {"legs4", "skin"}, true}, // double: clothing, then skin
        {7, {"legs7", "skin"}, true},
        {1, {"skin", "legs1"}, false}, // double and reversed: the clothing keeps its colour
        {10, {"skin", "legs10"}, false},
        {14, {"skin", "legs14"}, false},
    };
    for (const Case& c : cases) {
        auto* legs = Make<LegsElementChanger>(15, "legs");
        legs->SetDark(NamedMaterial("dark"));
        legs->SetElementIndex(c.index);
        legs->ChangeElement();
        legs->SetSkinColour(kSkin);
        EXPECT_EQ(Slots(*legs), c.slots) << "element " << c.index;
        EXPECT_EQ(legs->Renderer()->GetMesh(), legs->MeshElements()[c.index]);
        EXPECT_EQ(SlotColor(*legs, 0), kSkin) << "element " << c.index;
        EXPECT_EQ(SlotColor(*legs, 1) == kSkin, c.slot1Skin) << "element " << c.index;
    }
}

TEST_F(ElementChangerTest, BodyRevertsElementFourAndColoursTheSkinSlot) {
    auto* body = Make<BodyElementChanger>(8, "body");
    body->SetElementIndex(2);
    body->ChangeElement();
    body->SetSkinColour(kSkin);
    EXPECT_EQ(Slots(*body), (std::vector<std::string>{"body2", "skin"}));
    EXPECT_EQ(SlotColor(*body, 0), Color::White());
    EXPECT_EQ(SlotColor(*body, 1), kSkin);

    body->SetElementIndex(4);
    body->ChangeElement();
    body->SetSkinColour(kSkin);
    EXPECT_EQ(Slots(*body), (std::vector<std::string>{"skin", "body4"}));
    EXPECT_EQ(SlotColor(*body, 0), kSkin);
    EXPECT_EQ(SlotColor(*body, 1), Color::White());
}

// The bare layout has an empty second slot: colouring it must skip it, not fail.
TEST_F(ElementChangerTest, BareBodyAndLegsTakeTheSkinOnTheirOnlySlot) {
    auto* body = Make<BodyElementChanger>(0, "body");
    body->SetEmptyModel(Primitives::Sphere());
    body->SetElementIndex(0);
    body->ChangeElement();
    body->SetSkinColour(kSkin);
    EXPECT_EQ(Slots(*body), (std::vector<std::string>{"skin", ""}));
    EXPECT_EQ(body->Renderer()->GetMesh(), body->EmptyModel());
    EXPECT_EQ(SlotColor(*body, 0), kSkin);

    // An index past the lists shows the bare body too, and gets its skin the same way.
    auto* pastEnd = Make<BodyElementChanger>(3, "past");
    pastEnd->SetElementIndex(3);
    pastEnd->ChangeElement();
    pastEnd->SetSkinColour(kSkin);
    EXPECT_EQ(Slots(*pastEnd), (std::vector<std::string>{"skin", ""}));
    EXPECT_EQ(SlotColor(*pastEnd, 0), kSkin);

    auto* legs = Make<LegsElementChanger>(0, "legs");
    legs->SetElementIndex(2);
    legs->ChangeElement();
    legs->SetSkinColour(kSkin);
    EXPECT_EQ(Slots(*legs), (std::vector<std::string>{"skin", ""}));
    EXPECT_EQ(SlotColor(*legs, 0), kSkin);
}

TEST_F(ElementChangerTest, FaceShowsItsFeaturesAtFullWhiteEvenOnAFreshRenderer) {
    auto* face = Make<FaceElementChanger>(4, "face");
    // A fresh renderer: one slot, nothing in slot 1 to blank.
    face->Renderer()->SetMaterials({NamedMaterial("head")});
    face->Materials()[2]->SetColor(Color::Red());
    face->SetElementIndex(2);
    face->ChangeElement();
    face->SetSkinColour(kSkin);
    EXPECT_EQ(Slots(*face), (std::vector<std::string>{"head", "face2"}));
    EXPECT_EQ(SlotColor(*face, 0), kSkin);
    EXPECT_EQ(SlotColor(*face, 1), Color::White());
    // The shared element keeps its own colour: only this renderer's instance went white.
    EXPECT_EQ(face->Materials()[2]->GetColor(), Color::Red());

    face->SetElementIndex(-1);
    face->ChangeElement();
    EXPECT_EQ(Slots(*face), (std::vector<std::string>{"head", "face2"}));
    EXPECT_EQ(SlotColor(*face, 1), Color::White());
}

TEST_F(ElementChangerTest, FaceWithoutElementsBlanksItsFeatures) {
    auto* face = Make<FaceElementChanger>(0, "face");
    MaterialPtr features = NamedMaterial("features");
    features->SetMainTexture("eyes");
    face->Renderer()->SetMaterials({NamedMaterial("head"), features});
    face->SetElementIndex(0);
    face->ChangeElement();
    EXPECT_EQ(Slots(*face), (std::vector<std::string>{"head", "features"}));
    EXPECT_EQ(SlotColor(*face, 1), Color::Clear());
    EXPECT_TRUE(face->Renderer()->SharedMaterials()[1]->MainTexture().empty());
    EXPECT_EQ(features->MainTexture(), "eyes");
}

TEST_F(ElementChangerTest, HairMinusOneHidesAndAccessoriesMinusOneKeepsWhatIsShown) {
    auto* hair = Make<HairElementChanger>(33, "hair");
    hair->SetElementIndex(32);
    hair->ChangeElement();
    EXPECT_TRUE(hair->Renderer()->Enabled());
    EXPECT_EQ(Slots(*hair), (std::vector<std::string>{"hair32"}));
    hair->SetElementIndex(-1);
    hair->ChangeElement();
    EXPECT_FALSE(hair->Renderer()->Enabled());

    auto* accessory = Make<AccessoriesElementChanger>(3, "accessory");
    accessory->SetElementIndex(1);
    accessory->ChangeElement();
    accessory->SetElementIndex(-1);
    accessory->ChangeElement();
    EXPECT_TRUE(accessory->Renderer()->Enabled());
    EXPECT_EQ(Slots(*accessory), (std::vector<std::string>{"accessory1"}));
    EXPECT_EQ(accessory->Renderer()->GetMesh(), accessory->MeshElements()[1]);

    // An index with no element hides it.
    accessory->SetElementIndex(3);
    accessory->ChangeElement();
    EXPECT_FALSE(accessory->Renderer()->Enabled());
}

TEST_F(ElementChangerTest, SkinColourStaysOnOneRenderer) {
    auto* a = Make<BodyElementChanger>(3, "a");
    auto* b = Make<BodyElementChanger>(3, "b");
    b->SetStandartMaterials(a->StandartFirstMaterial(), a->StandartSecondMaterial());
    for (BodyElementChanger* body : {a, b}) {
        body->SetElementIndex(1);
        body->ChangeElement();
    }
    a->SetSkinColour(kSkin);
    EXPECT_EQ(SlotColor(*a, 1), kSkin);
    EXPECT_EQ(b->Renderer()->Materials()[1]->GetColor(), Color::White());
    EXPECT_EQ(a->StandartSecondMaterial()->GetColor(), Color::White());
}

} // namespace
