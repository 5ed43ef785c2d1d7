#include "platform/scene/ComponentRegistry.h"

#include "platform/scene/Component.h"

#include <string>
#include <unordered_map>

namespace Engine {
namespace {

struct Tables {
    std::unordered_map<std::type_index, ComponentRegistry::CloneFn> copies;
    std::unordered_map<std::string, ComponentRegistry::CreateFn> creators;
    std::unordered_map<std::type_index, std::string> names;
};

Tables& GetTables() {
    static Tables tables;
    return tables;
}

} // namespace

void ComponentRegistry::RegisterCopy(std::type_index type, CloneFn clone) {
    GetTables().copies[type] = clone;
}

ComponentRegistry::CloneFn ComponentRegistry::FindCopy(std::type_index type) {
    auto& copies = GetTables().copies;
    auto it = copies.find(type);
    return it == copies.end() ? nullptr : it->second;
}

void ComponentRegistry::RegisterName(std::string name, std::type_index type, CreateFn create) {
    GetTables().names[type] = name;
    GetTables().creators[std::move(name)] = create;
}

ComponentRegistry::CreateFn ComponentRegistry::FindByName(std::string_view name) {
    auto& creators = GetTables().creators;
    auto it = creators.find(std::string(name));
    return it == creators.end() ? nullptr : it->second;
}

std::string_view ComponentRegistry::NameOf(std::type_index type) {
    auto& names = GetTables().names;
    auto it = names.find(type);
    return it == names.end() ? std::string_view(type.name()) : std::string_view(it->second);
}

} // namespace Engine
