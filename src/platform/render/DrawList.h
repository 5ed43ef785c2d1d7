#pragma once
// What one camera draws this frame, in the order a renderer wants it: opaque mesh draws sorted so
// that draws of the same mesh, submesh and texture sit together (one batch, drawn instanced with a
// colour and a world matrix per instance), then skinned draws, then transparent draws back to front.
#include "platform/math/Matrix4x4.h"

#include <vector>

namespace Engine {

class Material;
class Mesh;

struct DrawItem {
    const Mesh* mesh = nullptr;
    int submesh = 0;
    const Material* material = nullptr;
    Matrix4x4 world;    // identity for skinned draws: their bones place them
    int firstBone = -1; // into DrawList::bones for skinned draws, else -1
    int boneCount = 0;
    float viewDepth = 0.0f; // along the camera's forward
    float fog = 1.0f;       // 0: drawn clear of the fog
};

// A run of opaque items [first, first + count) sharing mesh, submesh, texture and skinning-free.
struct DrawBatch {
    int first = 0;
    int count = 0;
};

struct DrawList {
    std::vector<DrawItem> opaque;
    std::vector<DrawBatch> batches; // cover `opaque` in order; a skinned item is a batch of one
    std::vector<DrawItem> transparent;
    std::vector<Matrix4x4> bones;

    void Clear() {
        opaque.clear();
        batches.clear();
        transparent.clear();
        bones.clear();
    }
    std::size_t DrawCalls() const { return batches.size() + transparent.size(); }
};

} // namespace Engine
