/*
 * Checks and stores the field descriptions built by the FieldList templates, and keeps one table
 * of enum value names for the whole process. AddTo works out a field's reference flags before
 * appending it, and MarkOptional relaxes those flags in place afterwards. Enum names are kept by
 * type, apart from the field tables, so they serve fields of that enum in other types too.
 */
#include "platform/scene/FieldList.h"

#include "platform/base/Assert.h"

#include <unordered_map>

namespace Engine {
namespace {

std::unordered_map<std::type_index, EnumNameTable>& EnumTables() {
    static std::unordered_map<std::type_index, EnumNameTable> tables;
    return tables;
}

} // namespace

void FieldListBase::AddTo(FieldTable& table, FieldInfo field) {
    Ensure(!field.name.empty(), "FieldList::Field(): a field needs a name");
    // The loader reads these keys of a component entry itself.
    Ensure(field.name != "type" && field.name != "enabled",
           "FieldList::Field(): 'type' and 'enabled' are taken");
    for (const FieldInfo& other : table)
        Ensure(other.name != field.name, "FieldList::Field(): two fields with the same name");
    if (field.kind == FieldKind::Object || field.kind == FieldKind::Component) {
        // A field brought in by Inherit() passes through here a second time, so an earlier
        // Optional() must survive.
        field.references = true;
        field.required = !field.optional;
    }
    if (field.kind == FieldKind::Struct)
        for (const FieldInfo& member : *field.members) {
            // A struct takes its flags from its members: one required and one optional reference
            // make it required, two optional ones do not.
            field.references = field.references || member.references;
            field.required = field.required || (member.required && !field.optional);
        }
    table.push_back(std::move(field));
}

void FieldListBase::MarkOptional(FieldTable& table, std::string_view name) {
    FieldInfo* found = nullptr;
    if (name.empty()) {
        Ensure(!table.empty(), "FieldList::Optional(): no field registered before it");
        found = &table.back();
    } else {
        for (FieldInfo& field : table)
            if (field.name == name) found = &field;
        if (!found) Fail(("FieldList::Optional(): no field '" + std::string(name) + "' registered").c_str());
    }
    FieldInfo& field = *found;
    if (!field.references)
        Fail(("FieldList::Optional(): the field '" + field.name + "' holds no references").c_str());
    // The references flag stays set, since an optional field can still hold a reference.
    field.optional = true;
    field.required = false;
}

void FieldListBase::NameEnum(std::type_index type, EnumNameTable names) {
    EnumTables()[type] = std::move(names);
}

const EnumNameTable* FieldListBase::FindEnumNames(std::type_index type) {
    auto& tables = EnumTables();
    auto it = tables.find(type);
    return it == tables.end() ? nullptr : &it->second;
}

} // namespace Engine
