/*
 * Checks how renderers own materials, how visible renderers become draws, and how skinned meshes
 * follow their bones. Objects are built directly in the fixture's scene instead of being read from
 * files. Drawing tests ask the render world to collect what one camera sees into a DrawList, then
 * inspect its opaque items, batches and transparent items. Copies made with Instantiate show which
 * data is shared and which belongs to the copy.
 */
#include "RenderTestFixture.h"
#include "platform/math/MathTestUtil.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/SkinnedMeshRenderer.h"

using namespace Engine;
using MathTest::Near;

TEST_F(RenderTest, MaterialInstancesStayWithTheirRendererAcrossCopies) {
    auto shared = std::make_shared<Material>("Skin", Color::White());
    GameObject* original = scene.CreateGameObject("Unit");
    auto* renderer =
        original->AddComponent<MeshRenderer>(Primitives::Box(), std::vector<MaterialPtr>{shared});

    // The first GetMaterial call replaces the shared material with the renderer's own instance,
    // and later calls return that same instance.
    renderer->GetMaterial()->SetColor(Color::Red());
    EXPECT_EQ(renderer->GetMaterial()->GetColor(), Color::Red()) << "a change to the instance sticks";
    EXPECT_EQ(shared->GetColor(), Color::White()) << "the shared material is untouched";
    EXPECT_EQ(renderer->GetMaterial()->Name(), "Skin (Instance)");

    GameObject* copy = scene.Instantiate(*original);
    auto* copied = copy->GetComponent<MeshRenderer>();
    // Once an instance exists, SharedMaterial returns it, so comparing the two pointers shows
    // whether the copy got its own.
    EXPECT_NE(copied->SharedMaterial(), renderer->SharedMaterial()) << "the copy owns a copy of the instance";
    EXPECT_EQ(copied->GetMaterial()->GetColor(), Color::Red());
    copied->GetMaterial()->SetColor(Color::Blue());
    EXPECT_EQ(renderer->GetMaterial()->GetColor(), Color::Red());
    EXPECT_EQ(copied->GetMesh(), renderer->GetMesh()) << "meshes are shared";

    // Assigning a shared material back, as appearance code does, makes it the renderer's own on next access.
    copied->SetMaterials({shared, shared});
    const auto& own = copied->Materials();
    EXPECT_NE(own[0], shared);
    // Both slots were given the same material, yet each gets a separate instance, so recolouring
    // one leaves the other alone.
    EXPECT_NE(own[0], own[1]);
    EXPECT_EQ(copied->Materials()[0], own[0]) << "no second copy";
}

TEST_F(RenderTest, DrawsOfOneMeshAndTextureFormOneBatchWhateverTheirColours) {
    Camera* camera = scene.CreateGameObject("Camera")->AddComponent<Camera>();
    camera->GetTransform().SetPosition({0, 0, -10});
    MeshPtr box = Primitives::Box();
    MeshPtr sphere = Primitives::Sphere();
    auto brick = std::make_shared<Material>("Brick");
    brick->SetMainTexture("brick");
    auto glass = std::make_shared<Material>("Glass");
    glass->SetTransparent(true);

    auto add = [&](MeshPtr mesh, MaterialPtr material, Vector3 at) {
        GameObject* o = scene.CreateGameObject("Prop");
        o->GetTransform().SetPosition(at);
        return o->AddComponent<MeshRenderer>(mesh, std::vector<MaterialPtr>{material});
    };
    // GetMaterial gives this box its own material instance. The two boxes still have to share a
    // batch, so batching cannot depend on the material pointer.
    add(box, brick, {0, 0, 0})->GetMaterial()->SetColor(Color::Red());
    add(sphere, brick, {1, 0, 0});
    add(box, brick, {2, 0, 0})->GetMaterial()->SetColor(Color::Green());
    // The camera is at z = -10, so the glass boxes lie at depths 15 and 11, and the farther one
    // must be drawn first.
    add(box, glass, {0, 0, 5});
    add(box, glass, {0, 0, 1});
    MeshRenderer* hidden = add(box, brick, {3, 0, 0});
    hidden->GetGameObject().SetLayer(4);
    // The mask admits all layers but 4, which removes the hidden box and leaves three opaque
    // draws.
    camera->SetCullingMask(~LayerMask::Of(4));

    DrawList list;
    world.CollectDraws(*camera, list);
    ASSERT_EQ(list.opaque.size(), 3u);
    ASSERT_EQ(list.batches.size(), 2u);
    // The order of the batches is not fixed here, so the box batch is recognised by its count of
    // 2.
    const DrawBatch& boxes = list.batches[0].count == 2 ? list.batches[0] : list.batches[1];
    EXPECT_EQ(boxes.count, 2);
    // A batch's first is an index into the opaque list, where its draws sit next to each other.
    EXPECT_EQ(list.opaque[static_cast<std::size_t>(boxes.first)].mesh, box.get());
    ASSERT_EQ(list.transparent.size(), 2u);
    EXPECT_GT(list.transparent[0].viewDepth, list.transparent[1].viewDepth) << "back to front";
    // Two opaque batches plus two transparent items, which are drawn one by one.
    EXPECT_EQ(list.DrawCalls(), 4u);
}

TEST_F(RenderTest, SkinnedPartsFollowTheirBonesAndTheMeshCanBeSwapped) {
    GameObject* unit = scene.CreateGameObject("Unit");
    GameObject* hips = scene.CreateGameObject("Hips", &unit->GetTransform());
    GameObject* head = scene.CreateGameObject("Head", &hips->GetTransform());
    head->GetTransform().SetLocalPosition({0, 1, 0});

    MeshBuilder b;
    b.Add(*Primitives::Box(), Matrix4x4::Identity(), 0, 0);
    // Both parts go into submesh 0, so each renderer using this mesh adds one draw; the last
    // argument ties the sphere to bone 1.
    b.Add(*Primitives::Sphere(), Matrix4x4::Identity(), 0, 1);
    MeshPtr body = b.Build("Body");
    auto* skin = unit->AddComponent<SkinnedMeshRenderer>();
    skin->SetMesh(body);
    skin->SetBones({&hips->GetTransform(), &head->GetTransform()});
    skin->SetMaterials({std::make_shared<Material>()});

    // Moved after the bones were assigned, so the matrices have to come from the current
    // transforms: 5 along x from the unit plus 1 along y from the head.
    unit->GetTransform().SetPosition({5, 0, 0});
    std::vector<Matrix4x4> bones;
    skin->AppendBoneMatrices(bones);
    ASSERT_EQ(bones.size(), 2u);
    EXPECT_TRUE(Near(bones[1].MultiplyPoint3x4(Vector3::Zero()), {5, 1, 0}));

    GameObject* copy = scene.Instantiate(*unit);
    auto* copiedSkin = copy->GetComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(copiedSkin->Bones()[1], &copy->FindChild("Hips/Head")->GetTransform())
        << "bones point into the copy";
    EXPECT_EQ(skin->Bones()[1], &head->GetTransform());

    MeshPtr armour = Primitives::Capsule();
    // Swaps the mesh on the copy alone; the original keeps its body, so the two draws have
    // different meshes.
    copiedSkin->SetMesh(armour);
    DrawList list;
    Camera* camera = scene.CreateGameObject("Camera")->AddComponent<Camera>();
    world.CollectDraws(*camera, list);
    ASSERT_EQ(list.opaque.size(), 2u);
    EXPECT_EQ(list.batches.size(), 2u) << "skinned draws are never merged";
    EXPECT_EQ(list.opaque[1].mesh, armour.get());
    // The capsule has no bones of its own, while the renderer still lists two. The draw's matrix
    // count follows the mesh, with a minimum of one.
    EXPECT_EQ(list.opaque[1].boneCount, 1) << "a mesh without bones still gets its renderer's matrix";
}
