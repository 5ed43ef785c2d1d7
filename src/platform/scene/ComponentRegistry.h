#pragma once
// What the scene knows about each component type: how to copy one (its copy constructor), and for
// types the scene files name, the name and how to make one. Copying is registered by AddComponent
// itself; names are registered once by the code that owns the type.
#include "platform/scene/Fwd.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace Engine {

class ComponentRegistry {
public:
    using CloneFn = std::unique_ptr<Component> (*)(const Component&);
    using CreateFn = std::unique_ptr<Component> (*)();

    static void RegisterCopy(std::type_index type, CloneFn clone);
    static CloneFn FindCopy(std::type_index type);
    static void RegisterName(std::string name, std::type_index type, CreateFn create);
    static CreateFn FindByName(std::string_view name);
    static std::string_view NameOf(std::type_index type);

    template <class T>
    static void EnsureCopy() {
        if constexpr (std::is_copy_constructible_v<T>) {
            static const bool registered = (RegisterCopy(typeid(T), &CopyOf<T>), true);
            (void)registered;
        }
    }
    template <class T>
    static void Register(std::string name) {
        EnsureCopy<T>();
        RegisterName(std::move(name), typeid(T),
                     [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
    }

private:
    template <class T>
    static std::unique_ptr<Component> CopyOf(const Component& original) {
        return std::make_unique<T>(static_cast<const T&>(original));
    }
};

} // namespace Engine
