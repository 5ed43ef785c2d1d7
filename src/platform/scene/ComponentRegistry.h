#pragma once
// What the scene knows about each component type: how to copy one (its copy constructor), and for
// types the scene files name, the name, how to make one and its scene fields. Copying is
// registered by AddComponent itself; names and fields are registered once by the code that owns
// the type.
//
// How to register a component. Give the type a public static Describe that lists its scene
// fields (being a member, it reaches private ones), and register the type once at start-up from
// your module's registration function, not from a static initialiser (the linker drops unused
// objects of a static library):
//
//     // EnemyView.h: needs only "platform/scene/Fwd.h" for this declaration
//     static void Describe(Engine::ComponentType<EnemyView>& t);
//     // EnemyView.cpp
//     void EnemyView::Describe(Engine::ComponentType<EnemyView>& t) {
//         t.Field("Speed", &EnemyView::_speed)        // float
//             .Field("Head", &EnemyView::_head)       // Engine::Transform*
//             .Field("Mode", &EnemyView::_mode)       // enum class Mode
//             .Field("Waves", &EnemyView::_waves, &Wave::Describe) // std::vector<Wave>
//             .Enum<Mode>({{"Walk", Mode::Walk}, {"Run", Mode::Run}});
//     }
//     // the module's registration function
//     Engine::ComponentRegistry::Register<EnemyView>("EnemyView", &EnemyView::Describe);
//
// References are required by default. A reference field (GameObject*, a component pointer, a vector
// of them, or a struct holding one) must appear in every scene entry of the type and may not be null
// there; that way a missing view or pool is a load error naming the field, not a crash in play.
// A reference the code copes with being null says so where it is registered, right after it:
//
//         t.Inherit(&BaseView::Describe)
//             .Optional("Renderer")             // a field the base registered, by name
//             .Field("PoolStorage", &EnemyView::_poolStorage)
//             .Optional();                      // may be left out or null (null list elements too)
//
// A struct's Describe marks its members the same way. Mark a field optional only when every reader
// of it checks for null; Custom fields check their own values.
//
// The type must be default- and copy-constructible. A field left out of a scene file keeps the
// constructor's value; a key that is not a registered field is an error in the file. Reference
// fields (GameObject*, component pointers, and vectors and structs of them) are pointed at the
// copy when a tree is copied, so RemapReferences is only for references the files never set.
// A struct describes itself with static void Wave::Describe(Engine::FieldList<Wave>&); a base's
// fields come in with t.Inherit(&BaseView::Describe); any other member type is read by hand with
// t.Custom("Mesh", &ReadMesh), void ReadMesh(EnemyView&, const Engine::SceneValue&).
#include "platform/scene/FieldList.h"
#include "platform/scene/Fwd.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace Engine {

struct ComponentInfo;

class ComponentRegistry {
public:
    using CloneFn = std::unique_ptr<Component> (*)(const Component&);
    using CreateFn = std::unique_ptr<Component> (*)();
    using SelfFn = void* (*)(Component&);

    static void RegisterCopy(std::type_index type, CloneFn clone);
    static CloneFn FindCopy(std::type_index type);
    // A name without fields. A name belongs to one type.
    static void RegisterName(std::string name, std::type_index type, CreateFn create);
    static CreateFn FindByName(std::string_view name);
    static std::string_view NameOf(std::type_index type);
    // Null when the name or type was never registered.
    static const ComponentInfo* Find(std::string_view name);
    static const ComponentInfo* Find(std::type_index type);
    // Points the registered reference fields of `component` through the map (Scene::Instantiate).
    static void RemapFields(Component& component, const ReferenceMap& map);

    template <class T>
    static void EnsureCopy() {
        if constexpr (std::is_copy_constructible_v<T>) {
            static const bool registered = (RegisterCopy(typeid(T), &CopyOf<T>), true);
            (void)registered;
        }
    }
    // Registering a type again replaces its fields.
    template <class T>
    static void Register(std::string name, void (*describe)(ComponentType<T>&) = nullptr) {
        EnsureCopy<T>();
        FieldTable fields;
        if (describe) {
            ComponentType<T> list(fields);
            describe(list);
        }
        RegisterType(std::move(name), typeid(T), &Create<T>, &SelfOf<T>, std::move(fields));
    }

private:
    static void RegisterType(std::string name, std::type_index type, CreateFn create, SelfFn self,
                             FieldTable fields);
    template <class T>
    static std::unique_ptr<Component> CopyOf(const Component& original) {
        return std::make_unique<T>(static_cast<const T&>(original));
    }
    template <class T>
    static std::unique_ptr<Component> Create() {
        return std::make_unique<T>();
    }
    template <class T>
    static void* SelfOf(Component& component) {
        return static_cast<T*>(&component);
    }
};

// A registered component type as the loader and the copier see it.
struct ComponentInfo {
    std::string name;
    std::type_index type = typeid(void);
    ComponentRegistry::CreateFn create = nullptr;
    ComponentRegistry::SelfFn self = nullptr; // the component as its own type, where fields are reached
    FieldTable fields;
    bool references = false; // some field holds references

    const FieldInfo* FindField(std::string_view fieldName) const;
};

} // namespace Engine
