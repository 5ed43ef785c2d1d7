/*
 * Keeps each global as four floats under its name. The setters pack a value into them and the
 * getters unpack it without looking at the stored kind. Each set also moves the revision.
 */
#include "platform/render/ShaderGlobals.h"

namespace Engine {

const ShaderGlobals::Value* ShaderGlobals::Find(std::string_view name) const {
    auto it = _values.find(name);
    return it == _values.end() ? nullptr : &it->second;
}

void ShaderGlobals::Set(std::string_view name, Kind kind, Vector4 data) {
    auto it = _values.find(name);
    if (it == _values.end()) {
        // Only a new name builds a std::string; lookups hash the view directly.
        _values.emplace(std::string(name), Value{kind, data});
    } else {
        it->second = Value{kind, data};
    }
    // Moves even when the value stored is the same as before.
    ++_revision;
}

void ShaderGlobals::SetFloat(std::string_view name, float value) {
    Set(name, Kind::Float, {value, 0, 0, 0});
}
void ShaderGlobals::SetVector(std::string_view name, Vector4 value) {
    Set(name, Kind::Vector, value);
}
void ShaderGlobals::SetColor(std::string_view name, Color c) {
    Set(name, Kind::Color, {c.r, c.g, c.b, c.a});
}

// A vector set as (3, 5, 0, 0) reads here as 3.
float ShaderGlobals::GetFloat(std::string_view name, float fallback) const {
    const Value* v = Find(name);
    return v ? v->data.x : fallback;
}

Vector4 ShaderGlobals::GetVector(std::string_view name, Vector4 fallback) const {
    const Value* v = Find(name);
    return v ? v->data : fallback;
}

Color ShaderGlobals::GetColor(std::string_view name, Color fallback) const {
    const Value* v = Find(name);
    return v ? Color{v->data.x, v->data.y, v->data.z, v->data.w} : fallback;
}

} // namespace Engine
