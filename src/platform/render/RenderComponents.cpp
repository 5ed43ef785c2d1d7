/*
 * Maps the keys of a scene file onto the members of the drawable components. Each Describe fills a
 * type description: plain values are bound to a member directly, while values that need checking
 * or converting go through a small function that reads the SceneValue, rejects bad input with Fail
 * and then stores the result or calls a setter. RegisterRenderComponents hands these descriptions
 * to the ComponentRegistry under the names used in scenes.
 */
#include "platform/render/RenderComponents.h"

#include "platform/render/MeshDescriptions.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneValue.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <utility>

namespace Engine {
namespace {

// A number, or [min, max].
std::pair<float, float> ReadRange(const SceneValue& value) {
    // A plain number becomes a range with equal ends, so 2 reads as (2, 2), the same as [2, 2].
    if (value.IsNumber()) return {value.AsFloat(), value.AsFloat()};
    // The lines after a Fail call count on it not returning: the elements are read next without
    // another check of the size.
    if (!value.IsArray() || value.Size() != 2) value.Fail("expected a number or [min, max]");
    float a = value.At(0).AsFloat();
    float b = value.At(1).AsFloat();
    // Equal ends pass, so [1, 3] and [3, 3] are accepted and [3, 1] is refused.
    if (a > b) value.Fail("the minimum is above the maximum");
    return {a, b};
}

// Zero is accepted. Fields that must be above zero need a check of their own, as Duration has.
float ReadNonNegative(const SceneValue& value) {
    float number = value.AsFloat();
    if (number < 0.0f) value.Fail("expected a number of at least 0");
    return number;
}

} // namespace

// The fields shared by the mesh and skinned mesh renderers, which pull them in through Inherit.
// Both material keys replace the whole list, "Material" with a list of one, so if an object has
// both, the one applied last wins.
void Renderer::Describe(FieldList<Renderer>& t) {
    t.Custom("Materials",
             [](Renderer& renderer, const SceneValue& value) {
                 renderer._materials = MeshDescriptions::ReadMaterialList(value);
             })
        .Custom("Material",
                [](Renderer& renderer, const SceneValue& value) {
                    renderer._materials = {MeshDescriptions::ReadMaterial(value)};
                })
        .Field("Fog", &Renderer::_fog);
}

// "Mesh" is not among the inherited fields because each of the two renderer types stores its own
// _mesh.
void MeshRenderer::Describe(ComponentType<MeshRenderer>& t) {
    t.Inherit(&Renderer::Describe).Custom("Mesh", [](MeshRenderer& renderer, const SceneValue& value) {
        renderer._mesh = MeshDescriptions::ReadMesh(value);
    });
}

void SkinnedMeshRenderer::Describe(ComponentType<SkinnedMeshRenderer>& t) {
    t.Inherit(&Renderer::Describe)
        .Custom("Mesh", [](SkinnedMeshRenderer& renderer,
                           const SceneValue& value) { renderer._mesh = MeshDescriptions::ReadMesh(value); })
        .Field("Bones", &SkinnedMeshRenderer::_bones)
        .Field("RootBone", &SkinnedMeshRenderer::_rootBone);
}

// Binds its own "Fog", since it doesn't inherit the description of Renderer. All values go to
// their members unchecked by this function.
void SpriteRenderer::Describe(ComponentType<SpriteRenderer>& t) {
    t.Field("Sprite", &SpriteRenderer::_sprite)
        .Field("Color", &SpriteRenderer::_color)
        .Field("Size", &SpriteRenderer::_size)
        .Field("Billboard", &SpriteRenderer::_billboard)
        .Field("FlipX", &SpriteRenderer::_flipX)
        .Field("Fog", &SpriteRenderer::_fog);
}

// The time, the widths and the vertex distance refuse negative numbers but allow 0; the other
// fields are bound directly.
void TrailRenderer::Describe(ComponentType<TrailRenderer>& t) {
    t.Custom("Time",
             [](TrailRenderer& trail, const SceneValue& value) { trail._time = ReadNonNegative(value); })
        .Custom("StartWidth", [](TrailRenderer& trail,
                                 const SceneValue& value) { trail._startWidth = ReadNonNegative(value); })
        .Custom("EndWidth", [](TrailRenderer& trail,
                               const SceneValue& value) { trail._endWidth = ReadNonNegative(value); })
        .Field("StartColor", &TrailRenderer::_startColor)
        .Field("EndColor", &TrailRenderer::_endColor)
        .Custom("MinVertexDistance",
                [](TrailRenderer& trail, const SceneValue& value) {
                    trail._minVertexDistance = ReadNonNegative(value);
                })
        .Field("Emitting", &TrailRenderer::_emitting)
        .Field("Fog", &TrailRenderer::_fog)
        .Field("Texture", &TrailRenderer::_texture);
}

// Ranges, the duration, bursts and the seed go through setters, while the other values are written
// to their members. "SimulationSpace" is written as a name, and the Enum call at the end of the
// chain supplies the accepted ones, "Local" and "World"; a new ParticleSpace value needs an entry
// there to be usable in scenes.
void ParticleSystem::Describe(ComponentType<ParticleSystem>& t) {
    t.Custom("Duration",
             [](ParticleSystem& system, const SceneValue& value) {
                 float seconds = value.AsFloat();
                 // Written as a negated comparison so that NaN, which compares false with
                 // everything, is refused along with 0 and negative durations.
                 if (!(seconds > 0.0f)) value.Fail("expected a duration above 0");
                 system.SetDuration(seconds);
             })
        .Field("Looping", &ParticleSystem::_looping)
        .Field("Fog", &ParticleSystem::_fog)
        .Field("PlayOnAwake", &ParticleSystem::_playOnAwake)
        .Custom("StartLifetime",
                [](ParticleSystem& system, const SceneValue& value) {
                    auto [a, b] = ReadRange(value);
                    system.SetStartLifetime(a, b);
                })
        .Custom("StartSpeed",
                [](ParticleSystem& system, const SceneValue& value) {
                    auto [a, b] = ReadRange(value);
                    system.SetStartSpeed(a, b);
                })
        .Custom("StartSize",
                [](ParticleSystem& system, const SceneValue& value) {
                    auto [a, b] = ReadRange(value);
                    system.SetStartSize(a, b);
                })
        .Field("StartColor", &ParticleSystem::_startColor)
        .Field("GravityModifier", &ParticleSystem::_gravityModifier)
        .Custom("EmissionRate",
                [](ParticleSystem& system, const SceneValue& value) {
                    system._emissionRate = ReadNonNegative(value);
                })
        .Custom("Bursts",
                [](ParticleSystem& system, const SceneValue& value) {
                    if (!value.IsArray()) value.Fail("expected a list of {\"Time\": s, \"Count\": n}");
                    // The list replaces the bursts the system already has. Without this, reading
                    // the key into a system that has some would add to them.
                    system.ClearBursts();
                    for (std::size_t i = 0; i < value.Size(); ++i) {
                        SceneValue burst = value.At(i);
                        int count = burst.Member("Count").AsInt();
                        // A count of 0 is allowed. The failure is raised on the "Count" value
                        // itself, not on the whole burst.
                        if (count < 0) burst.Member("Count").Fail("expected a count of at least 0");
                        system.AddBurst(ReadNonNegative(burst.Member("Time")), count);
                    }
                })
        .Custom("MaxParticles",
                [](ParticleSystem& system, const SceneValue& value) {
                    int count = value.AsInt();
                    // Unlike a burst's count, the particle limit can't be 0.
                    if (count < 1) value.Fail("expected at least 1");
                    system._maxParticles = count;
                })
        .Field("ConeAngle", &ParticleSystem::_coneAngle)
        .Custom("ShapeRadius", [](ParticleSystem& system,
                                  const SceneValue& value) { system._shapeRadius = ReadNonNegative(value); })
        .Field("SimulationSpace", &ParticleSystem::_space)
        .Field("FadeOut", &ParticleSystem::_fadeOut)
        .Field("Sprite", &ParticleSystem::_sprite)
        .Custom("RandomSeed",
                [](ParticleSystem& system, const SceneValue& value) {
                    // The conversion wraps modulo 2^32, so negative seeds are usable too: -1
                    // becomes 4294967295.
                    system.SetRandomSeed(static_cast<std::uint32_t>(value.AsInt()));
                })
        .Enum<ParticleSpace>({{"Local", ParticleSpace::Local}, {"World", ParticleSpace::World}});
}

// The strings are the type names that scene files use, so changing one breaks the scenes that
// contain it. A new drawable component needs its own line here. Renderer has none, as it only
// contributes shared fields.
void RegisterRenderComponents() {
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer", &MeshRenderer::Describe);
    ComponentRegistry::Register<SkinnedMeshRenderer>("SkinnedMeshRenderer", &SkinnedMeshRenderer::Describe);
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer", &SpriteRenderer::Describe);
    ComponentRegistry::Register<TrailRenderer>("TrailRenderer", &TrailRenderer::Describe);
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem", &ParticleSystem::Describe);
    ComponentRegistry::Register<TextLabel>("TextLabel", &TextLabel::Describe);
}

} // namespace Engine
