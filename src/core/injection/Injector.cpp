/*
 * Injects by replaying a cached list of field offsets for the object's exact type, storing the
 * context's current object into each field.
 */
#include "core/injection/Injector.h"

#include "core/injection/Context.h"
#include "platform/base/Assert.h"

namespace Injection {

Injector::Injector(Context* context) : _fieldsMap(std::make_shared<FieldLists>()), _context(context) {
    Engine::Ensure(context != nullptr, "Injector::Injector(): the context is null");
    _fieldsMap->reserve(100);
}

Injector::Injector(Context* context, const Injector& fieldListsOf)
    : _fieldsMap(fieldListsOf._fieldsMap), _context(context) {
    Engine::Ensure(context != nullptr, "Injector::Injector(): the context is null");
}

Injector::~Injector() = default;

void Injector::Inject(Injectable* value) {
    if (!value) return;
    // Offsets count from the start of the complete object, which may differ from the address of
    // its Injectable base.
    char* object = static_cast<char*>(dynamic_cast<void*>(value));
    std::type_index type = typeid(*value);
    auto it = _fieldsMap->find(type);
    if (it == _fieldsMap->end()) {
        std::vector<FieldSlot> slots;
        Fields fields(object, slots);
        value->Injections(fields);
        it = _fieldsMap->emplace(type, std::move(slots)).first;
    }
    // A missing service throws from Get, leaving the fields before it already set.
    for (const FieldSlot& slot : it->second) slot.store(object + slot.offset, _context->Get(slot.type));
}

} // namespace Injection
