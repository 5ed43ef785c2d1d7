/*
 * Keeps the process-wide tables that map component types to copy functions and to descriptions,
 * and names to those same descriptions. Registration fills them, lookups return null for unknown
 * entries, and RemapFields() walks a type's field table to redirect references in a copied
 * component. The tables have no locking.
 */
#include "platform/scene/ComponentRegistry.h"

#include "platform/base/Assert.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ReferenceMap.h"

#include <string>
#include <unordered_map>

namespace Engine {
namespace {

// The types table owns each description and names only borrows it, so a description must outlive
// the names that point to it.
struct Tables {
    std::unordered_map<std::type_index, ComponentRegistry::CloneFn> copies;
    std::unordered_map<std::type_index, std::unique_ptr<ComponentInfo>> types;
    std::unordered_map<std::string, ComponentInfo*> names;
};

// Built on first use, so it is ready however early the first registration comes.
Tables& GetTables() {
    static Tables tables;
    return tables;
}

// Visits the reference fields of one owner. A field that is neither an object nor a component is a
// struct, whose own table is walked with the element as the new owner; lists do this for each
// element.
void RemapTable(const FieldTable& fields, void* owner, const ReferenceMap& map) {
    for (const FieldInfo& field : fields) {
        if (!field.references) continue;
        void* slot = field.access(owner);
        auto remapOne = [&](void* element) {
            if (field.kind == FieldKind::Object) {
                auto& reference = *static_cast<GameObject**>(element);
                reference = map.Map(reference);
            } else if (field.kind == FieldKind::Component) {
                // The field's own load and store functions do the access, because the element's
                // exact pointer type is not known here.
                field.store(element, map.Map(field.load(element)));
            } else {
                RemapTable(*field.members, element, map);
            }
        };
        if (!field.list) {
            remapOne(slot);
            continue;
        }
        for (std::size_t i = 0, n = field.size(slot); i < n; ++i) remapOne(field.at(slot, i));
    }
}

} // namespace

const FieldInfo* ComponentInfo::FindField(std::string_view fieldName) const {
    for (const FieldInfo& field : fields)
        if (field.name == fieldName) return &field;
    return nullptr;
}

void ComponentRegistry::RegisterCopy(std::type_index type, CloneFn clone) {
    GetTables().copies[type] = clone;
}

ComponentRegistry::CloneFn ComponentRegistry::FindCopy(std::type_index type) {
    auto& copies = GetTables().copies;
    auto it = copies.find(type);
    return it == copies.end() ? nullptr : it->second;
}

void ComponentRegistry::RegisterType(std::string name, std::type_index type, CreateFn create, SelfFn self,
                                     FieldTable fields) {
    Tables& tables = GetTables();
    auto named = tables.names.find(name);
    Ensure(named == tables.names.end() || named->second->type == type,
           "ComponentRegistry::Register(): the name belongs to another type");
    auto& info = tables.types[type];
    if (!info) info = std::make_unique<ComponentInfo>();
    // Drops the old name when a type is registered under a new one: after "A" and then "B", only
    // "B" finds it.
    if (!info->name.empty() && info->name != name) tables.names.erase(info->name);
    info->name = name;
    info->type = type;
    info->create = create;
    info->self = self;
    info->fields = std::move(fields);
    // Reset first because the description may be left from an earlier registration with other
    // fields.
    info->references = false;
    for (const FieldInfo& field : info->fields) info->references = info->references || field.references;
    tables.names[std::move(name)] = info.get();
}

// Also clears fields the type had before. The null self function is not called, since
// RemapFields() returns early for a type without references.
void ComponentRegistry::RegisterName(std::string name, std::type_index type, CreateFn create) {
    RegisterType(std::move(name), type, create, nullptr, {});
}

ComponentRegistry::CreateFn ComponentRegistry::FindByName(std::string_view name) {
    const ComponentInfo* info = Find(name);
    return info ? info->create : nullptr;
}

// The view points into the stored name, so registering the type again can invalidate it.
std::string_view ComponentRegistry::NameOf(std::type_index type) {
    const ComponentInfo* info = Find(type);
    return info ? std::string_view(info->name) : std::string_view(type.name());
}

const ComponentInfo* ComponentRegistry::Find(std::string_view name) {
    auto& names = GetTables().names;
    auto it = names.find(std::string(name));
    return it == names.end() ? nullptr : it->second;
}

const ComponentInfo* ComponentRegistry::Find(std::type_index type) {
    auto& types = GetTables().types;
    auto it = types.find(type);
    return it == types.end() ? nullptr : it->second.get();
}

void ComponentRegistry::RemapFields(Component& component, const ReferenceMap& map) {
    // typeid on the reference gives the component's actual type, not the base.
    const ComponentInfo* info = Find(typeid(component));
    if (!info || !info->references) return;
    RemapTable(info->fields, info->self(component), map);
}

} // namespace Engine
