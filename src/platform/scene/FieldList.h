#pragma once
// The scene fields of a component type, or of a plain struct held by one: for each field its name
// in the scene files, its kind and how to reach the member. A type's Describe fills one (see
// ComponentRegistry.h); the loader sets fields from scene files through it, and Scene::Instantiate
// uses it to point the reference fields of a copy at the copied tree.
//
// Member types: bool, int, float, std::string, Vector2, Vector3, Quaternion (Euler degrees in the
// file), Color, enums (a number, or a name once Enum<E>() named the values), GameObject*, pointers
// to any Component type (Transform* included), std::vector of any of these, and structs (or vectors
// of structs) with their own Describe. Anything else goes through Custom.
#include "platform/scene/Fwd.h"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine {

struct Vector2;
struct Vector3;
struct Quaternion;
struct Color;

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vector2,
    Vector3,
    Quaternion,
    Color,
    Enum,
    Object,
    Component,
    Struct,
    Custom
};

struct FieldInfo;
using FieldTable = std::vector<FieldInfo>;
using EnumNameTable = std::vector<std::pair<std::string, long long>>;

// One registered field. The function members are made by FieldList from the member's type, so the
// loader and the copier can work on any of them without templates.
struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Bool;
    bool list = false;       // a std::vector of the kind
    bool references = false; // holds references to objects (itself or inside its struct)
    // A reference (or a struct holding one) the file must give, with no null in it; false once the
    // registration says Optional(), and for structs whose reference members are all optional.
    bool required = false;
    bool optional = false;              // registered with Optional()
    std::function<void*(void*)> access; // the owner (component or struct) to the member

    // Lists. `at` is null for std::vector<bool>, whose elements have no address.
    std::size_t (*size)(const void* list) = nullptr;
    void (*resize)(void* list, std::size_t count) = nullptr;
    void* (*at)(void* list, std::size_t index) = nullptr;

    std::type_index enumType = typeid(void);
    void (*setEnum)(void* slot, long long value) = nullptr;

    // Component references: `match` gives back the candidate when it is of the field's type.
    std::type_index componentType = typeid(void);
    Component* (*match)(Component* candidate) = nullptr;
    Component* (*load)(const void* slot) = nullptr;
    void (*store)(void* slot, Component* value) = nullptr;

    std::shared_ptr<const FieldTable> members;                      // FieldKind::Struct
    std::function<void(void* owner, const SceneValue& value)> read; // FieldKind::Custom
};

class FieldListBase {
public:
    // Names the values of an enum for every field of that type; null when none were given.
    static const EnumNameTable* FindEnumNames(std::type_index type);

protected:
    static void AddTo(FieldTable& table, FieldInfo field);
    // The last field when `name` is empty.
    static void MarkOptional(FieldTable& table, std::string_view name);
    static void NameEnum(std::type_index type, EnumNameTable names);
};

namespace FieldDetail {

template <class>
inline constexpr bool kUnsupported = false;

template <class M>
struct ListOf {
    static constexpr bool kIsList = false;
    using Element = M;
};
template <class E, class A>
struct ListOf<std::vector<E, A>> {
    static constexpr bool kIsList = true;
    using Element = E;
};

template <class E>
void SetElementKind(FieldInfo& field) {
    if constexpr (std::is_same_v<E, bool>) {
        field.kind = FieldKind::Bool;
    } else if constexpr (std::is_same_v<E, int>) {
        field.kind = FieldKind::Int;
    } else if constexpr (std::is_same_v<E, float>) {
        field.kind = FieldKind::Float;
    } else if constexpr (std::is_same_v<E, std::string>) {
        field.kind = FieldKind::String;
    } else if constexpr (std::is_same_v<E, Engine::Vector2>) {
        field.kind = FieldKind::Vector2;
    } else if constexpr (std::is_same_v<E, Engine::Vector3>) {
        field.kind = FieldKind::Vector3;
    } else if constexpr (std::is_same_v<E, Engine::Quaternion>) {
        field.kind = FieldKind::Quaternion;
    } else if constexpr (std::is_same_v<E, Engine::Color>) {
        field.kind = FieldKind::Color;
    } else if constexpr (std::is_enum_v<E>) {
        field.kind = FieldKind::Enum;
        field.enumType = typeid(E);
        field.setEnum = [](void* slot, long long value) { *static_cast<E*>(slot) = static_cast<E>(value); };
    } else if constexpr (std::is_same_v<E, GameObject*>) {
        field.kind = FieldKind::Object;
    } else if constexpr (std::is_pointer_v<E> && std::is_class_v<std::remove_pointer_t<E>> &&
                         std::is_base_of_v<Component, std::remove_cv_t<std::remove_pointer_t<E>>>) {
        using C = std::remove_cv_t<std::remove_pointer_t<E>>;
        field.kind = FieldKind::Component;
        field.componentType = typeid(C);
        field.match = [](Component* c) -> Component* { return dynamic_cast<C*>(c) ? c : nullptr; };
        field.load = [](const void* slot) -> Component* {
            return const_cast<C*>(*static_cast<const E*>(slot));
        };
        field.store = [](void* slot, Component* value) { *static_cast<E*>(slot) = static_cast<C*>(value); };
    } else {
        static_assert(kUnsupported<E>, "FieldList::Field(): unsupported member type (give a struct its own "
                                       "Describe, or read it with Custom)");
    }
}

template <class M>
void SetListOps(FieldInfo& field) {
    using E = typename M::value_type;
    field.list = true;
    field.size = [](const void* list) { return static_cast<const M*>(list)->size(); };
    field.resize = [](void* list, std::size_t count) { static_cast<M*>(list)->resize(count); };
    if constexpr (!std::is_same_v<E, bool>)
        field.at = [](void* list, std::size_t index) -> void* { return &(*static_cast<M*>(list))[index]; };
}

} // namespace FieldDetail

template <class S>
class FieldList : public FieldListBase {
public:
    explicit FieldList(FieldTable& table) : _table(&table) {}

    // A member of S (or of a base of S) of one of the supported types.
    template <class M, class Owner>
    FieldList& Field(std::string_view name, M Owner::*member) {
        FieldInfo field = Access(name, member);
        using Info = FieldDetail::ListOf<M>;
        FieldDetail::SetElementKind<typename Info::Element>(field);
        if constexpr (Info::kIsList) FieldDetail::SetListOps<M>(field);
        AddTo(*_table, std::move(field));
        return *this;
    }

    // A struct member, or a std::vector of structs, read as a JSON object of the struct's fields.
    template <class M, class Owner, class D>
    FieldList& Field(std::string_view name, M Owner::*member, void (*describe)(FieldList<D>&)) {
        using Info = FieldDetail::ListOf<M>;
        static_assert(std::is_same_v<typename Info::Element, D>,
                      "FieldList::Field(): the describe function is not the member's struct's");
        FieldInfo field = Access(name, member);
        field.kind = FieldKind::Struct;
        auto members = std::make_shared<FieldTable>();
        FieldList<D> inner(*members);
        describe(inner);
        field.members = std::move(members);
        if constexpr (Info::kIsList) FieldDetail::SetListOps<M>(field);
        AddTo(*_table, std::move(field));
        return *this;
    }

    // A field the owner reads itself from the raw value, during loading (before references exist).
    FieldList& Custom(std::string_view name, void (*read)(S& owner, const SceneValue& value)) {
        FieldInfo field;
        field.name = name;
        field.kind = FieldKind::Custom;
        field.read = [read](void* owner, const SceneValue& value) { read(*static_cast<S*>(owner), value); };
        AddTo(*_table, std::move(field));
        return *this;
    }

    // The fields of a base class, from the base's own Describe.
    template <class B>
    FieldList& Inherit(void (*describe)(FieldList<B>&)) {
        static_assert(std::is_base_of_v<B, S>, "FieldList::Inherit(): not a base class");
        FieldTable base;
        FieldList<B> inner(base);
        describe(inner);
        for (FieldInfo& field : base) {
            if (field.access)
                field.access = [get = std::move(field.access)](void* o) {
                    return get(static_cast<B*>(static_cast<S*>(o)));
                };
            if (field.read)
                field.read = [read = std::move(field.read)](void* o, const SceneValue& v) {
                    read(static_cast<B*>(static_cast<S*>(o)), v);
                };
            AddTo(*_table, std::move(field));
        }
        return *this;
    }

    // Marks the field registered just before as a reference that may stay empty: the file may
    // leave it out or write null (and null elements in a list). Only for fields holding references;
    // the code that reads the field must cope with null.
    FieldList& Optional() {
        MarkOptional(*_table, {});
        return *this;
    }
    // The same for a field registered earlier by name, such as one a base's Describe brought in
    // that this type leaves empty.
    FieldList& Optional(std::string_view name) {
        MarkOptional(*_table, name);
        return *this;
    }

    // Lets enum fields of type E be written by name: t.Enum<Mode>({{"Idle", Mode::Idle}, ...}).
    template <class E>
    FieldList& Enum(std::initializer_list<std::pair<const char*, E>> names) {
        static_assert(std::is_enum_v<E>, "FieldList::Enum(): not an enum");
        EnumNameTable table;
        for (const auto& [name, value] : names) table.emplace_back(name, static_cast<long long>(value));
        NameEnum(typeid(E), std::move(table));
        return *this;
    }

private:
    template <class M, class Owner>
    static FieldInfo Access(std::string_view name, M Owner::*member) {
        static_assert(std::is_base_of_v<Owner, S>, "FieldList::Field(): not a member of this type");
        FieldInfo field;
        field.name = name;
        field.access = [member](void* o) -> void* { return &(static_cast<S*>(o)->*member); };
        return field;
    }

    FieldTable* _table;
};

} // namespace Engine
