#pragma once
// Base of the mesh renderers: an array of materials, slot i drawing submesh i. Materials() and
// GetMaterial() hand out this renderer's own instances, copying any shared material in a slot on
// first access, so a change sticks and touches no other renderer. SharedMaterials() and
// SetMaterials() read and write the array as it is (assigning shared materials is how appearance
// code swaps looks; the next Materials() call makes them this renderer's own).
//
// Fog() false draws the renderer clear of the fog (things in the sky above it, such as the
// helicopter); scene field "Fog", true by default.
//
// A copied renderer (Scene::Instantiate) gets copies of the original's instances; shared materials
// stay shared. Disabling the component hides it.
#include "platform/math/Ray.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSlot.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Renderer : public Component {
public:
    Renderer();
    Renderer(const Renderer& other);
    ~Renderer() override;

    // Scene field "Materials" (MeshDescriptions.h), for the kinds' Describe.
    static void Describe(FieldList<Renderer>& t);

    const std::vector<MaterialPtr>& Materials();
    // Slot 0's instance; null when the renderer has no material.
    Material* GetMaterial();
    const std::vector<MaterialPtr>& SharedMaterials() const { return _materials; }
    Material* SharedMaterial() const { return _materials.empty() ? nullptr : _materials[0].get(); }
    void SetMaterials(std::vector<MaterialPtr> materials) { _materials = std::move(materials); }
    // Replaces slot 0, or adds it to an empty array.
    void SetMaterial(MaterialPtr material);
    int MaterialCount() const { return static_cast<int>(_materials.size()); }

    // Unique for the run; owner of this renderer's material instances.
    std::uint64_t RendererId() const { return _id; }
    virtual Bounds WorldBounds() const = 0;

    bool Fog() const { return _fog; }
    void SetFog(bool fog) { _fog = fog; }

private:
    MaterialPtr& OwnSlot(std::size_t index);

    std::uint64_t _id;
    std::vector<MaterialPtr> _materials;
    bool _fog = true;
};

} // namespace Engine
