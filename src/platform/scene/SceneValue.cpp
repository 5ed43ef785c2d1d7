/*
 * Gives typed, checked reads over one node of a parsed JSON tree. Each value is a pointer into
 * that tree plus the text of where it sits; At and Member step down to a child and lengthen that
 * text, so a failed read deep inside still names its full path. The As methods check the kind
 * first and end in Fail, which throws, on a mismatch, while Size, Has and Keys answer 0, false or
 * an empty list for the wrong kind. No node is copied on the way down, so the tree must outlive
 * the values that point into it.
 */
#include "platform/scene/SceneValue.h"

#include "platform/base/DataError.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace Engine {
namespace {

using Json = nlohmann::ordered_json;

// The class keeps the node as a void pointer, so its header needs no JSON include. The cast holds
// only for a pointer to an ordered_json; another basic_json type here would be undefined
// behaviour.
const Json& JsonAt(const void* node) {
    return *static_cast<const Json*>(node);
}

std::string KindOf(const Json& j) {
    switch (j.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::object:
        return "an object";
    // The signed, unsigned and floating-point number types all land here.
    default:
        return "a number";
    }
}

} // namespace

bool SceneValue::IsNull() const {
    return JsonAt(_node).is_null();
}
bool SceneValue::IsBool() const {
    return JsonAt(_node).is_boolean();
}
bool SceneValue::IsNumber() const {
    return JsonAt(_node).is_number();
}
bool SceneValue::IsString() const {
    return JsonAt(_node).is_string();
}
bool SceneValue::IsArray() const {
    return JsonAt(_node).is_array();
}
bool SceneValue::IsObject() const {
    return JsonAt(_node).is_object();
}

std::string SceneValue::KindName() const {
    return KindOf(JsonAt(_node));
}

void SceneValue::Fail(std::string_view problem) const {
    throw DataError(_place + ": " + std::string(problem));
}

bool SceneValue::AsBool() const {
    const Json& j = JsonAt(_node);
    if (!j.is_boolean()) Fail("expected true or false, got " + KindOf(j));
    return j.get<bool>();
}

int SceneValue::AsInt() const {
    const Json& j = JsonAt(_node);
    // Unsigned comes first because is_number_integer is also true for unsigned values, and one
    // above the int64 range would wrap if read as signed. For example, 3000000000 is stored
    // unsigned and fails against 2147483647, while -5 takes the second branch.
    if (j.is_number_unsigned()) {
        if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            Fail("the number is out of range");
        return static_cast<int>(j.get<std::uint64_t>());
    }
    if (j.is_number_integer()) {
        std::int64_t v = j.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            Fail("the number is out of range");
        return static_cast<int>(v);
    }
    // A floating-point value is refused even without a fraction: 2.0 ends here, and the message
    // shows the number rather than its kind.
    if (j.is_number()) Fail("expected a whole number, got " + j.dump());
    Fail("expected a whole number, got " + KindOf(j));
}

float SceneValue::AsFloat() const {
    const Json& j = JsonAt(_node);
    if (!j.is_number()) Fail("expected a number, got " + KindOf(j));
    // Converting a double past the float range is undefined, not infinity.
    const double value = j.get<double>();
    // The negated comparison also catches NaN, which compares false with everything. 1e39 fails
    // against a limit of about 3.4e38.
    if (!(std::fabs(value) <= std::numeric_limits<float>::max()))
        Fail("the number " + j.dump() + " is out of range");
    return static_cast<float>(value);
}

std::string SceneValue::AsString() const {
    const Json& j = JsonAt(_node);
    if (!j.is_string()) Fail("expected a string, got " + KindOf(j));
    return j.get<std::string>();
}

namespace {

// Reads `count` numbers of an array into `out`, or fails with the expected shape.
void ReadNumbers(const SceneValue& value, std::size_t count, float* out, const char* shape) {
    const Json& j = *static_cast<const Json*>(value.Node());
    // The count must match exactly: [1, 2, 3] read as a Vector2 fails with "expected [x, y], got a
    // list of 3".
    if (!j.is_array() || j.size() != count)
        value.Fail(std::string("expected ") + shape + ", got " +
                   (j.is_array() ? "a list of " + std::to_string(j.size()) : KindOf(j)));
    // Going through At makes a bad element fail under its own place, ending in "[1]" for the
    // second one.
    for (std::size_t i = 0; i < count; ++i) out[i] = value.At(i).AsFloat();
}

} // namespace

Vector2 SceneValue::AsVector2() const {
    float v[2];
    ReadNumbers(*this, 2, v, "[x, y]");
    return {v[0], v[1]};
}

Vector3 SceneValue::AsVector3() const {
    float v[3];
    ReadNumbers(*this, 3, v, "[x, y, z]");
    return {v[0], v[1], v[2]};
}

Quaternion SceneValue::AsRotation() const {
    return Quaternion::Euler(AsVector3());
}

Color SceneValue::AsColor() const {
    const Json& j = JsonAt(_node);
    if (j.is_string()) {
        const std::string& text = j.get_ref<const std::string&>();
        Color c;
        // The leading # is required here, whatever other forms the colour parser may accept.
        if (text.empty() || text[0] != '#' || !Color::TryParseHtml(text.c_str(), c))
            Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got '" + text + "'");
        return c;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        Fail("expected a colour [r, g, b], [r, g, b, a] or \"#RRGGBB\", got " + KindOf(j));
    // Alpha starts at 1 and is overwritten only by a fourth element, so [1, 0, 0] becomes (1, 0,
    // 0, 1).
    float v[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < j.size(); ++i) v[i] = At(i).AsFloat();
    return {v[0], v[1], v[2], v[3]};
}

std::size_t SceneValue::Size() const {
    const Json& j = JsonAt(_node);
    return j.is_array() ? j.size() : 0;
}

SceneValue SceneValue::At(std::size_t index) const {
    const Json& j = JsonAt(_node);
    if (!j.is_array() || index >= j.size()) Fail("no element " + std::to_string(index));
    return SceneValue(&j[index], _place + "[" + std::to_string(index) + "]");
}

bool SceneValue::Has(std::string_view key) const {
    const Json& j = JsonAt(_node);
    return j.is_object() && j.contains(std::string(key));
}

SceneValue SceneValue::Member(std::string_view key) const {
    const Json& j = JsonAt(_node);
    if (!j.is_object()) Fail("expected an object, got " + KindOf(j));
    // A member whose value is null is still found, here and in Has; only an absent key fails.
    auto it = j.find(std::string(key));
    if (it == j.end()) Fail("missing '" + std::string(key) + "'");
    return SceneValue(&*it, _place + "." + std::string(key));
}

std::vector<std::string> SceneValue::Keys() const {
    std::vector<std::string> keys;
    const Json& j = JsonAt(_node);
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    return keys;
}

} // namespace Engine
