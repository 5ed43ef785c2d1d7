/*
 * Keeps entries in a vector for order and a type-to-slot map for lookup; Put and Remove must
 * change both together.
 */
#include "core/injection/Context.h"

#include "core/injection/InjectionError.h"
#include "core/injection/Injector.h"
#include "core/injection/TypeName.h"

namespace Injection {
namespace {
constexpr std::size_t kCapacity = 100;
}

Context::Context() {
    _entries.reserve(kCapacity);
    _index.reserve(kCapacity);
    Install(this);
}

Context::Context(const Context* parent) {
    _entries.reserve(kCapacity);
    _index.reserve(kCapacity);
    // A null parent gives a context that holds only itself.
    if (parent) {
        _entries = parent->_entries;
        _index = parent->_index;
    }
    // Must follow the copy: it overwrites the inherited Context entry, which points at the parent.
    Install(this);
}

Context::~Context() = default;

void Context::Put(const Entry& entry) {
    auto it = _index.find(entry.type);
    if (it != _index.end()) {
        // Replacing keeps the old slot, so the injection and disposal order does not change.
        _entries[it->second] = entry;
        return;
    }
    _index.emplace(entry.type, _entries.size());
    _entries.push_back(entry);
}

void Context::Remove(std::type_index type) {
    auto it = _index.find(type);
    if (it == _index.end()) return;
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(it->second));
    // Erasing shifts later entries down, so their stored slots are stale: removing slot 1 of 3
    // turns slot 2 into 1.
    _index.clear();
    for (std::size_t i = 0; i < _entries.size(); ++i) _index.emplace(_entries[i].type, i);
}

void* Context::Get(std::type_index type) const {
    auto it = _index.find(type);
    if (it == _index.end()) throw NotFoundError(TypeName(type));
    return _entries[it->second].object;
}

void Context::ApplyInstall() {
    Injector* injector = Get<Injector>();
    // An object installed under two types has two entries and is injected twice.
    for (std::size_t i = 0; i < _entries.size(); ++i) injector->Inject(_entries[i].injectable);
}

void Context::Dispose() {
    const IDisposable* self = this;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        IDisposable* disposable = _entries[i].disposable;
        // The context is in its own map, so without this test Dispose would call itself endlessly.
        if (disposable && disposable != self) disposable->Dispose();
    }
    _entries.clear();
    _index.clear();
}

} // namespace Injection
