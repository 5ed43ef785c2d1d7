#pragma once
// Values every shader can read, set by name: the fog look reads "_FogPosition", "_FogRadius",
// "_FogFactor" and "_FogDistance". Floats, vectors and colours share one store; a value read as
// another kind converts (a float reads as (v, 0, 0, 0), a vector as its x). The renderer uploads
// the whole set when Revision() has moved.
#include "platform/base/Current.h"
#include "platform/math/Color.h"
#include "platform/math/Vector4.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine {

class ShaderGlobals {
public:
    enum class Kind { Float, Vector, Color };
    struct Value {
        Kind kind;
        Vector4 data;
    };

    static ShaderGlobals& Current() { return Engine::Current<ShaderGlobals>::Get(); }
    static ShaderGlobals* TryCurrent() { return Engine::Current<ShaderGlobals>::TryGet(); }
    using Scope = Engine::Current<ShaderGlobals>::Scope;

    void SetFloat(std::string_view name, float value);
    void SetVector(std::string_view name, Vector4 value);
    void SetColor(std::string_view name, Color value);
    // `fallback` when nothing was set under that name.
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    Vector4 GetVector(std::string_view name, Vector4 fallback = {}) const;
    Color GetColor(std::string_view name, Color fallback = Color::Clear()) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Map = std::unordered_map<std::string, Value, NameHash, std::equal_to<>>;
    const Map& All() const { return _values; }
    std::uint32_t Revision() const { return _revision; }

private:
    const Value* Find(std::string_view name) const;
    void Set(std::string_view name, Kind kind, Vector4 data);

    Map _values;
    std::uint32_t _revision = 0;
};

} // namespace Engine
