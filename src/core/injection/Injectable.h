#pragma once
// How a class marks its injectable fields: it overrides Injections and adds each field there. The
// injector asks once per exact type and caches the answer, so the list must not depend on the
// object's state. A class lists the fields it declares, then calls its base's Injections, so the
// own fields come first and the base's after them:
//
//     class ArenaPlayState : public BaseGamePlayState {
//     protected:
//         void Injections(Injection::Fields& f) override {
//             f.Add(_gameManager);
//             BaseGamePlayState::Injections(f);
//         }
//     private:
//         GameManager* _gameManager = nullptr;
//     };
//
// Only fields a subclass may see belong in a base class's list (protected ones); a class that has
// subclasses keeps no private injected field. Each field is looked up under its declared type.
#include <cstddef>
#include <typeindex>
#include <vector>

namespace Injection {

class Injector;

struct FieldSlot {
    std::ptrdiff_t offset; // from the start of the whole object
    std::type_index type;
    void (*store)(void* field, void* value);
};

class Fields {
public:
    Fields(void* object, std::vector<FieldSlot>& out) : _object(static_cast<char*>(object)), _out(out) {}

    template <class T>
    void Add(T*& field) {
        _out.push_back({reinterpret_cast<char*>(&field) - _object, typeid(T), &Store<T>});
    }

private:
    template <class T>
    static void Store(void* field, void* value) {
        *static_cast<T**>(field) = static_cast<T*>(value);
    }

    char* _object;
    std::vector<FieldSlot>& _out;
};

class Injectable {
public:
    virtual ~Injectable() = default;

protected:
    friend class Injector;
    virtual void Injections(Fields& fields) {}
};

} // namespace Injection
