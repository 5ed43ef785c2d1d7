#pragma once
// Fills an object's injectable fields (see Injectable.h) from its context. The field list is
// worked out once per exact type and cached; the values are looked up again on every call, so
// injecting an object a second time gives it the context's current services.
#include "core/injection/Injectable.h"

#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Injection {

class Context;

class Injector {
public:
    // Reads `context`'s live map: objects installed later are found.
    explicit Injector(Context* context);
    // Shares the field lists `fieldListsOf` has worked out (and will), so a short-lived injector,
    // such as a unit's, works out none of its own.
    Injector(Context* context, const Injector& fieldListsOf);
    virtual ~Injector();
    Injector(const Injector&) = delete;
    Injector& operator=(const Injector&) = delete;

    template <class T>
    void Inject(T* value) {
        static_assert(std::is_polymorphic_v<T>, "Injector::Inject(): injected types are polymorphic");
        if (!value) return;
        if constexpr (std::is_base_of_v<Injectable, T>)
            Inject(static_cast<Injectable*>(value));
        else
            Inject(dynamic_cast<Injectable*>(value));
    }
    // Does nothing for null (and for objects with nothing to inject).
    void Inject(Injectable* value);

private:
    using FieldLists = std::unordered_map<std::type_index, std::vector<FieldSlot>>;
    std::shared_ptr<FieldLists> _fieldsMap;
    Context* _context;
};

} // namespace Injection
