#pragma once
// One value of a scene file as the loader hands it to a Custom field (FieldList::Custom), with the
// place it came from. Reading it as the wrong kind, or calling Fail, throws an Engine::DataError
// that names the file and the place: "scenes/Main.json: Game/Level: component LevelView: field
// Pools[2]: expected a string, got a number". Valid only during the load that made it.
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SceneValue {
public:
    // `node` is the loader's parsed JSON value; `place` is how errors name it.
    SceneValue(const void* node, std::string place) : _node(node), _place(std::move(place)) {}

    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;
    // "a number", "a string", ... for error messages.
    std::string KindName() const;

    bool AsBool() const;
    int AsInt() const;
    float AsFloat() const;
    std::string AsString() const;
    Vector2 AsVector2() const; // [x, y]
    Vector3 AsVector3() const; // [x, y, z]
    // Euler degrees [x, y, z].
    Quaternion AsRotation() const;
    // [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
    Color AsColor() const;

    // Elements of an array; 0 for anything else.
    std::size_t Size() const;
    // An element of an array; the place gains "[index]".
    SceneValue At(std::size_t index) const;
    bool Has(std::string_view key) const;
    // A member of an object; the place gains ".key". Fails when it is missing.
    SceneValue Member(std::string_view key) const;
    // The keys of an object, in file order.
    std::vector<std::string> Keys() const;

    const std::string& Place() const { return _place; }
    const void* Node() const { return _node; }
    [[noreturn]] void Fail(std::string_view problem) const;

private:
    const void* _node;
    std::string _place;
};

} // namespace Engine
