/*
 * Turns scene values into shared meshes and materials, looking each one up by a binary key before
 * building it. A mesh description passes from ReadMesh() to BuildMesh(), which either makes one
 * primitive through BuildShape() or places a list of parts with a MeshBuilder; a part is itself a
 * mesh description, so the two steps recurse. Materials are first read into plain values, and the
 * key is made from those. The caches hold weak references, so a result lives only as long as
 * someone outside holds it.
 */
#include "platform/render/MeshDescriptions.h"

#include "platform/render/MeshBuilder.h"
#include "platform/render/Primitives.h"
#include "platform/scene/SceneValue.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace Engine {
namespace {

// ShapeOf() returns views into this table. A shape added here also needs its own branch in
// MakeShape(), whose last line builds a cone for whatever is left.
constexpr std::array<std::string_view, 6> kShapes{"box", "sphere", "capsule", "cylinder", "cone", "plane"};
// Accepted on a part only; a top-level mesh with one of these keys is refused as having an unknown
// key.
constexpr std::array<std::string_view, 5> kPlacement{"position", "rotation", "scale", "submesh", "bone"};
constexpr std::array<std::string_view, 4> kMeshOptions{"name", "segments", "rings", "parts"};

// Maps a key to a value it does not own. An entry whose value has died stays in the map until it
// is overwritten or swept.
template <class T>
struct Cache {
    std::unordered_map<std::string, std::weak_ptr<T>> entries;

    // Null means either that the key is unknown or that its value has died; callers build anew in
    // both cases.
    std::shared_ptr<T> Find(const std::string& key) {
        auto it = entries.find(key);
        return it == entries.end() ? nullptr : it->second.lock();
    }
    // The sweep can run when the map holds 128, 192, 256 and so on entries, which spreads its cost
    // over many insertions. Dropping a dead weak reference also lets go of the memory block that
    // std::make_shared allocated for object and counters together.
    void Store(const std::string& key, const std::shared_ptr<T>& value) {
        // Dead entries are swept now and then so a long run does not keep their keys.
        if (entries.size() > 64 && entries.size() % 64 == 0)
            std::erase_if(entries, [](const auto& entry) { return entry.second.expired(); });
        entries[key] = value;
    }
    // Tests each entry, because the map's size would count dead ones too.
    std::size_t Alive() const {
        return static_cast<std::size_t>(std::count_if(
            entries.begin(), entries.end(), [](const auto& entry) { return !entry.second.expired(); }));
    }
};

// Holds two families of keys that cannot meet: whole descriptions start with '{', single shapes
// from BuildShape() with 'p'.
Cache<const Mesh>& Meshes() {
    static Cache<const Mesh> cache;
    return cache;
}

Cache<Material>& MaterialsCache() {
    static Cache<Material> cache;
    return cache;
}

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view key) {
    return std::find(names.begin(), names.end(), key) != names.end();
}

// Raw bytes of a value, for the binary cache keys.
template <class T>
void AppendBytes(std::string& out, T value) {
    // Copies the value in the machine's own byte order, so a key is meaningful only within the
    // running program.
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

// The size in front marks where the text ends: without it "ab" followed by "c" would give the same
// bytes as "a" followed by "bc".
void AppendSized(std::string& out, std::string_view text) {
    AppendBytes(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

// A tag byte per value, then its payload: numbers as the float they are read as, strings and
// arrays and objects with their sizes first, so no two descriptions share a key.
void AppendKey(const SceneValue& value, std::string& out) {
    if (value.IsNull()) {
        out += 'n';
    } else if (value.IsBool()) {
        out += value.AsBool() ? 't' : 'f';
    } else if (value.IsNumber()) {
        out += 'd';
        AppendBytes(out, value.AsFloat());
    } else if (value.IsString()) {
        out += 's';
        AppendSized(out, value.AsString());
    } else if (value.IsArray()) {
        out += '[';
        AppendBytes(out, static_cast<std::uint32_t>(value.Size()));
        for (std::size_t i = 0; i < value.Size(); ++i) AppendKey(value.At(i), out);
    } else {
        std::vector<std::string> keys = value.Keys();
        // Sorted so that the order in which a file writes its keys does not matter. {"box": 1}
        // becomes '{', the count 1, the size 3, "box", then 'd' and the four bytes of 1.0f.
        std::sort(keys.begin(), keys.end());
        out += '{';
        AppendBytes(out, static_cast<std::uint32_t>(keys.size()));
        for (const std::string& key : keys) {
            AppendSized(out, key);
            AppendKey(value.Member(key), out);
        }
    }
}

// "#RRGGBB" of a colour, each channel rounded to a byte (no printf on the start path).
std::string HexName(Color color) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string name = "#";
    // Alpha is left out, so colours that differ only in alpha get the same name; the material key
    // tells them apart by its own alpha bytes. A channel of 0.5 gives 127.5 + 0.5 = 128, written
    // "80".
    for (float channel : {color.r, color.g, color.b}) {
        // As printf's %02X would: at least two upper-case digits of the unsigned value.
        auto value = static_cast<unsigned>(static_cast<int>(channel * 255.0f + 0.5f));
        char digits[8];
        int count = 0;
        // Digits come out lowest first and are appended in reverse below. A channel above 1 may
        // need more than two: 2.0 gives 510, written "1FE".
        do {
            digits[count++] = kDigits[value & 15];
            value >>= 4;
        } while (value != 0);
        if (count < 2) digits[count++] = '0';
        while (count > 0) name += digits[--count];
    }
    return name;
}

float Positive(const SceneValue& value) {
    float f = value.AsFloat();
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(f > 0.0f)) value.Fail("expected a size above 0");
    return f;
}

// [a, b] as two positive sizes.
std::array<float, 2> Pair(const SceneValue& value) {
    if (!value.IsArray() || value.Size() != 2) value.Fail("expected [radius, height] or [width, depth]");
    return {Positive(value.At(0)), Positive(value.At(1))};
}

// Only a value from the file is checked against `minimum`; the fallback is returned as it is, so
// the caller must pass a valid one.
int Segments(const SceneValue& description, std::string_view key, int fallback, int minimum) {
    if (!description.Has(key)) return fallback;
    SceneValue value = description.Member(key);
    int n = value.AsInt();
    if (n < minimum) value.Fail("expected at least " + std::to_string(minimum));
    return n;
}

MeshPtr MakeShape(const SceneValue& d, std::string_view shape);

// Composed meshes repeat the same few primitives many times over: each is built once (while held).
MeshPtr BuildShape(const SceneValue& d, std::string_view shape) {
    // The key covers just what MakeShape() reads: the shape, its size and the two options. Name
    // and placement stay out, so parts that differ only in those have the same key. An option
    // newly read by MakeShape() must be added here, or different shapes would share one mesh.
    std::string key = "p";
    AppendSized(key, shape);
    AppendKey(d.Member(shape), key);
    for (std::string_view option : {"segments", "rings"}) {
        if (d.Has(option)) {
            key += option.front();
            AppendKey(d.Member(option), key);
        }
    }
    if (MeshPtr cached = Meshes().Find(key)) return cached;
    MeshPtr mesh = MakeShape(d, shape);
    Meshes().Store(key, mesh);
    return mesh;
}

// Builds the primitive without looking at the cache. Box and sphere read their size in their own
// way; the other shapes take a pair of numbers.
MeshPtr MakeShape(const SceneValue& d, std::string_view shape) {
    SceneValue size = d.Member(shape);
    if (shape == "box") {
        if (size.IsNumber()) {
            float s = Positive(size);
            return Primitives::Box({s, s, s});
        }
        Vector3 v = size.AsVector3();
        if (!(v.x > 0 && v.y > 0 && v.z > 0)) size.Fail("expected three sizes above 0");
        return Primitives::Box(v);
    }
    if (shape == "sphere") {
        // Rings default to half the segments but no fewer than 2: 16 segments give 8 rings, while
        // 3 would give 1 and are raised to 2.
        int segments = Segments(d, "segments", 16, 3);
        return Primitives::Sphere(Positive(size), segments,
                                  Segments(d, "rings", std::max(2, segments / 2), 2));
    }
    if (shape == "plane") {
        auto [w, depth] = Pair(size);
        return Primitives::Plane(w, depth);
    }
    auto [radius, height] = Pair(size);
    int segments = Segments(d, "segments", 16, 3);
    if (shape == "capsule") return Primitives::Capsule(radius, height, segments);
    if (shape == "cylinder") return Primitives::Cylinder(radius, height, segments);
    return Primitives::Cone(radius, height, segments);
}

// The shape key of a primitive description; fails on none, two, or a key that is not ours.
std::string_view ShapeOf(const SceneValue& d, bool placed) {
    // Stays empty when the description uses 'parts', which is how BuildMesh() tells the two forms
    // apart.
    std::string_view shape;
    bool parts = false;
    for (const std::string& key : d.Keys()) {
        if (Contains(kShapes, key)) {
            // Keys may come in any order, so the clash of a shape with 'parts' is tested both here
            // and in the 'parts' branch.
            if (!shape.empty() || parts) d.Fail("a mesh has one shape or 'parts', not several");
            // The view is taken from kShapes and not from `key`, whose string may be gone once the
            // loop ends.
            shape = *std::find(kShapes.begin(), kShapes.end(), key);
        } else if (key == "parts") {
            if (!shape.empty()) d.Fail("a mesh has one shape or 'parts', not several");
            parts = true;
        } else if (!Contains(kMeshOptions, key) && !(placed && Contains(kPlacement, key))) {
            d.Fail("unknown mesh key '" + key +
                   "' (shapes: box, sphere, capsule, cylinder, cone, plane; or parts)");
        }
    }
    if (shape.empty() && !parts)
        d.Fail("a mesh needs a shape (box, sphere, capsule, cylinder, cone, plane) or 'parts'");
    return shape;
}

// Declared ahead because AddPart() and BuildMesh() call each other.
MeshPtr BuildMesh(const SceneValue& d, bool placed);

// Builds one part and copies it into `builder`, so the part's mesh needs to live only for this
// call. If the part is itself composed, all its submeshes end up in the one submesh named here.
void AddPart(MeshBuilder& builder, const SceneValue& part) {
    if (!part.IsObject()) part.Fail("expected a part object, got " + part.KindName());
    MeshPtr mesh = BuildMesh(part, true);
    Vector3 position = part.Has("position") ? part.Member("position").AsVector3() : Vector3::Zero();
    Quaternion rotation =
        part.Has("rotation") ? part.Member("rotation").AsRotation() : Quaternion::Identity();
    Vector3 scale = Vector3::One();
    if (part.Has("scale")) {
        SceneValue s = part.Member("scale");
        // A single number scales all three axes alike.
        scale = s.IsNumber() ? Vector3{s.AsFloat(), s.AsFloat(), s.AsFloat()} : s.AsVector3();
    }
    int submesh = part.Has("submesh") ? part.Member("submesh").AsInt() : 0;
    // The upper bound matters because the builder creates every slot up to the index it is given.
    if (submesh < 0 || submesh > 15) part.Member("submesh").Fail("expected a submesh index 0..15");
    // Without a bone of its own, a nested composition keeps the bones set inside it: an inner part
    // on bone 2 stays on 2, while "bone": 5 out here moves the whole part to 5.
    int bone = part.Has("bone") ? part.Member("bone").AsInt() : MeshBuilder::kKeepBones;
    // The range is checked only if a bone was given, since kKeepBones is -1 and would be refused.
    if (part.Has("bone") && (bone < 0 || bone > 255))
        part.Member("bone").Fail("expected a bone index 0..255");
    builder.Add(*mesh, position, rotation, scale, submesh, bone);
}

MeshPtr BuildMesh(const SceneValue& d, bool placed) {
    std::string_view shape = ShapeOf(d, placed);
    std::string name = d.Has("name") ? d.Member("name").AsString() : std::string();
    if (!shape.empty()) {
        MeshPtr mesh = BuildShape(d, shape);
        if (name.empty()) return mesh;
        // The unnamed shape may be shared through the cache and cannot change once built, so a
        // name calls for a copy.
        MeshBuilder renamed;
        renamed.Add(*mesh, Matrix4x4::Identity(), 0, MeshBuilder::kKeepBones);
        return renamed.Build(name);
    }
    SceneValue parts = d.Member("parts");
    if (!parts.IsArray() || parts.Size() == 0) parts.Fail("expected a non-empty array of parts");
    MeshBuilder builder;
    for (std::size_t i = 0; i < parts.Size(); ++i) AddPart(builder, parts.At(i));
    return builder.Build(name.empty() ? "Composed" : name);
}

} // namespace

std::string MeshDescriptions::Key(const SceneValue& value) {
    std::string key;
    AppendKey(value, key);
    return key;
}

// The key covers the whole description, name included, so two boxes that differ only in name are
// separate meshes. Storing comes after BuildMesh() has returned, so only a finished mesh enters
// the cache.
MeshPtr MeshDescriptions::ReadMesh(const SceneValue& value) {
    if (value.IsNull()) return nullptr;
    if (!value.IsObject())
        value.Fail("expected a mesh description (an object) or null, got " + value.KindName());
    std::string key = Key(value);
    if (MeshPtr cached = Meshes().Find(key)) return cached;
    MeshPtr mesh = BuildMesh(value, false);
    Meshes().Store(key, mesh);
    return mesh;
}

std::vector<MeshPtr> MeshDescriptions::ReadMeshList(const SceneValue& value) {
    if (!value.IsArray()) value.Fail("expected an array of meshes, got " + value.KindName());
    std::vector<MeshPtr> meshes;
    meshes.reserve(value.Size());
    // A null item is kept as a null entry, so later items hold their positions. Equal items in one
    // list share a mesh, because the list already holds the first when the next is looked up.
    for (std::size_t i = 0; i < value.Size(); ++i) meshes.push_back(ReadMesh(value.At(i)));
    return meshes;
}

MaterialPtr MeshDescriptions::ReadMaterial(const SceneValue& value) {
    if (value.IsNull()) return nullptr;
    Color color = Color::White();
    std::string name;
    std::string texture;
    // Tells "not mentioned" from an explicit false: a colour with alpha 0.5 blends by default but
    // stays opaque with "transparent": false.
    bool hasTransparent = false;
    bool transparent = false;
    if (value.IsObject()) {
        for (const std::string& k : value.Keys()) {
            SceneValue member = value.Member(k);
            if (k == "color") {
                color = member.AsColor();
            } else if (k == "transparent") {
                hasTransparent = true;
                transparent = member.AsBool();
            } else if (k == "texture") {
                texture = member.AsString();
            } else if (k == "name") {
                name = member.AsString();
            } else {
                member.Fail("unknown material key '" + k + "' (color, transparent, texture, name)");
            }
        }
    } else {
        color = value.AsColor();
    }
    if (!hasTransparent) transparent = color.a < 1.0f;
    // Filled in before the key is made, so an unnamed red and a red named "#FF0000" are one
    // material.
    if (name.empty()) name = HexName(color);
    // Keyed by what was read, so "#ff0000", "#FF0000" and [1, 0, 0] are one material.
    std::string key;
    // Four floats, the flag and the texture's size take 16 + 1 + 4 = 21 bytes, so 24 leaves enough
    // room.
    key.reserve(24 + texture.size() + name.size());
    for (float channel : {color.r, color.g, color.b, color.a}) AppendBytes(key, channel);
    key += transparent ? 't' : 'f';
    AppendSized(key, texture);
    // Last in the key, so it needs no size in front.
    key += name;
    if (MaterialPtr cached = MaterialsCache().Find(key)) return cached;
    // Fully set up before it is stored, as later readers get this same object.
    auto material = std::make_shared<Material>(name, color);
    material->SetTransparent(transparent);
    if (!texture.empty()) material->SetMainTexture(texture);
    MaterialsCache().Store(key, material);
    return material;
}

std::vector<MaterialPtr> MeshDescriptions::ReadMaterialList(const SceneValue& value) {
    if (!value.IsArray()) value.Fail("expected an array of materials, got " + value.KindName());
    std::vector<MaterialPtr> materials;
    materials.reserve(value.Size());
    // Null items stay as empty slots, which keeps material i paired with submesh i.
    for (std::size_t i = 0; i < value.Size(); ++i) materials.push_back(ReadMaterial(value.At(i)));
    return materials;
}

std::size_t MeshDescriptions::CachedMeshCount() {
    return Meshes().Alive();
}

std::size_t MeshDescriptions::CachedMaterialCount() {
    return MaterialsCache().Alive();
}

} // namespace Engine
