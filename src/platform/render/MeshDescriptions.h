#pragma once
// Meshes and materials as scene files write them, so templates can describe the low-poly look in a
// few numbers (the format is in assets/README.md):
//
//   mesh      {"box": [1, 2, 1]}  {"sphere": 0.5}  {"capsule": [r, h]}  {"cylinder": [r, h]}
//             {"cone": [r, h]}  {"plane": [w, d]}   optional "segments", "rings" (sphere), "name"
//             {"name": "Jacket", "parts": [{"box": [..], "position": [..], "rotation": [..],
//                                           "scale": [..] or n, "submesh": 0, "bone": 2}, ...]}
//             null: no mesh
//   material  "#RRGGBB" or "#RRGGBBAA" or [r, g, b(, a)], or {"color": .., "transparent": bool,
//             "texture": "name", "name": "..."}; alpha below 1 blends unless "transparent" says no;
//             null: an empty slot
//
// Identical descriptions give the same shared mesh or material (cached by the description while
// anyone holds the result), so copies batch. A shared material is shared by every renderer whose
// file describes it the same way: change a renderer's own instance (Renderer::Materials()), never
// the shared one. Bad data fails through the SceneValue, naming the file and the place.
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <string>
#include <vector>

namespace Engine {

class SceneValue;

class MeshDescriptions {
public:
    static MeshPtr ReadMesh(const SceneValue& value);
    static std::vector<MeshPtr> ReadMeshList(const SceneValue& value);
    static MaterialPtr ReadMaterial(const SceneValue& value);
    static std::vector<MaterialPtr> ReadMaterialList(const SceneValue& value);

    // The canonical binary form of a description: the cache key (object keys sorted, numbers as the
    // floats they are read as).
    static std::string Key(const SceneValue& value);
    // Meshes and materials the caches hold alive now.
    static std::size_t CachedMeshCount();
    static std::size_t CachedMaterialCount();
};

} // namespace Engine
