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
    if (field.kind == FieldKind::Object || field.kind == FieldKind::Component) field.references = true;
    if (field.kind == FieldKind::Struct)
        for (const FieldInfo& member : *field.members)
            field.references = field.references || member.references;
    table.push_back(std::move(field));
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
