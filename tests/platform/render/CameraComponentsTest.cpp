/*
 * Checks that camera components are built correctly from scene data. Each test hands a camera's
 * JSON to the fixture, which wraps it in a one-object scene file, loads that through the scene
 * loader and returns the resulting component. Valid data is compared field by field, and bad data
 * has to surface as a DataError.
 */
#include "platform/render/CameraComponents.h"
#include "platform/base/DataError.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

class CameraScene : public ::testing::Test {
protected:
    CameraScene() {
        RegisterCameraComponents();
        // The process id and test name keep test runs in parallel processes from sharing a
        // directory.
        _root = fs::temp_directory_path() / ("fogshot-camera-" + std::to_string(getpid()) + "-" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(_root / "scenes");
    }
    ~CameraScene() override { fs::remove_all(_root); }
    Camera* Load(const std::string& camera) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the loader opens it.
        std::ofstream(_root / "scenes" / "Cam.json")
            << R"({"layers": {"14": "Preview"}, "objects": [{"name": "Eye", "components": [)" + camera +
                   "]}]}";
        SceneLoader(scene, _root.string()).LoadScene("Cam");
        return scene.Find("Eye")->GetComponent<Camera>();
    }
    fs::path _root;
    Scene scene;
    // Declared after the scene, so it is destroyed first and the scope never outlives the scene it
    // refers to.
    Scene::Scope scope{scene};
};

TEST_F(CameraScene, CamerasReadLensClearingLayersAndTargetsFromTheFile) {
    Camera* camera = Load(R"({"type": "Camera", "FieldOfView": 16, "NearClipPlane": 1, "FarClipPlane": 40,
        "ClearFlags": "Depth", "Depth": 2, "CullingMask": ["UI", "Preview"], "IsMain": true,
        "Viewport": [0, 0.5, 1, 0.5], "TargetTexture": {"Width": 256, "Height": 512}})");
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 16.0f);
    EXPECT_FLOAT_EQ(camera->FarClipPlane(), 40.0f);
    EXPECT_EQ(camera->ClearFlags(), CameraClearFlags::Depth);
    EXPECT_FLOAT_EQ(camera->Depth(), 2.0f);
    // "Preview" resolves to layer 14 through the layers block that Load writes into the same file.
    EXPECT_EQ(camera->CullingMask().value, LayerMask::Of(Layers::kUI).value | LayerMask::Of(14).value);
    EXPECT_TRUE(camera->IsMain());
    EXPECT_FLOAT_EQ(camera->Viewport().y, 0.5f);
    ASSERT_NE(camera->TargetTexture(), nullptr);
    EXPECT_EQ(camera->TargetTexture()->Height(), 512);
}

TEST_F(CameraScene, AnUnknownLayerOrABadLensIsAnErrorInTheFile) {
    for (const char* camera :
         {R"({"type": "Camera", "CullingMask": ["Nowhere"]})", R"({"type": "Camera", "FieldOfView": 180})"}) {
        SCOPED_TRACE(camera);
        EXPECT_THROW(Load(camera), DataError);
    }
}

} // namespace
