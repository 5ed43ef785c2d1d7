#pragma once
// The game's service container: one object per type, looked up by the exact type it was installed
// under. Install keys an object by its exact dynamic type (never by a base or an interface);
// InstallByType makes it reachable under a base type as well. A child context starts as a copy of
// its parent's map (a unit's context: the root's services plus the unit itself), and from then on
// the two are independent. Every context maps Context to itself.
//
// The context only refers to objects; their owners keep them alive. Dispose disposes the
// disposable ones (not the context itself) and empties the map.
#include "core/injection/IDisposable.h"

#include <cstddef>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Injection {

class Injectable;

class Context final : public IDisposable {
public:
    Context();
    // A copy of `parent`'s map as it is now, with Context mapped to the new context.
    explicit Context(const Context* parent);
    ~Context() override;
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // Each object under its exact dynamic type, in argument order, replacing what was there.
    template <class... T>
    void Install(T*... objects) {
        (InstallOne(objects), ...);
    }
    // `object` under the type B.
    template <class B>
    void InstallByType(std::type_identity_t<B>* object) {
        static_assert(std::is_polymorphic_v<B>, "Context::InstallByType(): installed types are polymorphic");
        if (!object) throw std::invalid_argument("Context::InstallByType(): the object is null");
        Put(MakeEntry(typeid(B), static_cast<void*>(object), object));
    }
    // Removes the entries of the objects' exact types, whatever is installed there.
    template <class... T>
    void Uninstall(T*... objects) {
        (UninstallOne(objects), ...);
    }

    // Injects every installed object, in the order the entries were created, with the Injector
    // installed here.
    void ApplyInstall();

    // The object installed under exactly T; throws NotFoundError when there is none.
    template <class T>
    T* Get() const {
        return static_cast<T*>(Get(typeid(T)));
    }
    // The object installed under exactly `type`, as a pointer to that type.
    void* Get(std::type_index type) const;
    template <class T>
    bool Has() const {
        return _index.contains(typeid(T));
    }
    std::size_t Count() const { return _entries.size(); }

    void Dispose() override;

private:
    struct Entry {
        std::type_index type;
        void* object; // a pointer to the installed type
        Injectable* injectable;
        IDisposable* disposable;
    };

    template <class T>
    static Entry MakeEntry(std::type_index type, void* object, T* typed) {
        return {type, object, dynamic_cast<Injectable*>(typed), dynamic_cast<IDisposable*>(typed)};
    }
    template <class T>
    void InstallOne(T* object) {
        static_assert(std::is_polymorphic_v<T>, "Context::Install(): installed types are polymorphic");
        if (!object) throw std::invalid_argument("Context::Install(): an object is null");
        Put(MakeEntry(typeid(*object), dynamic_cast<void*>(object), object));
    }
    template <class T>
    void UninstallOne(T* object) {
        if (object) Remove(typeid(*object));
    }
    void Put(const Entry& entry);
    void Remove(std::type_index type);

    std::vector<Entry> _entries; // in the order they were first created
    std::unordered_map<std::type_index, std::size_t> _index;
};

} // namespace Injection
