#pragma once
// The game's handler value: a target object and a method, two words, copied freely and compared by
// (target, method) so an owner unsubscribes by building an equal handler. Invoking allocates
// nothing. The method is a template argument, so each method gets its own thunk and the thunk's
// address is the method's identity:
//
//     _timer->TICK.Add(Action<>::Of<&WaveModule::OnTICK>(this));
//     _timer->TICK.Remove(Action<>::Of<&WaveModule::OnTICK>(this));
//
// A virtual method named through its base (Of<&Base::OnTICK>) runs the override, and the same
// expression removes it again. Free functions (Of<&Function>()) and lambdas without captures
// (converted implicitly) are handlers without a target. Identity rests on distinct thunk
// addresses, so the program must not be linked with identical-code folding of all functions
// (--icf=all); the compiler's own folding keeps address-taken functions apart.
#include <type_traits>
#include <utility>

namespace Game::Core {

namespace Detail {
template <class M>
struct MethodOf;
template <class R, class C, class... P>
struct MethodOf<R (C::*)(P...)> {
    using Class = C;
};
template <class R, class C, class... P>
struct MethodOf<R (C::*)(P...) const> {
    using Class = const C;
};
template <class R, class C, class... P>
struct MethodOf<R (C::*)(P...) noexcept> {
    using Class = C;
};
template <class R, class C, class... P>
struct MethodOf<R (C::*)(P...) const noexcept> {
    using Class = const C;
};
} // namespace Detail

template <class... Args>
class Action {
public:
    using Thunk = void (*)(void*, Args...);

    constexpr Action() = default;

    // A lambda without captures; its type is its identity.
    template <class F>
    requires(
        std::is_empty_v<F>&& std::is_default_constructible_v<F>&& std::is_invocable_v<const F&, Args...> &&
        !std::is_same_v<std::remove_cvref_t<F>, Action>) constexpr Action(F)
        : _thunk(&CallLambda<F>) {}

    template <auto Method>
    static Action Of(typename Detail::MethodOf<decltype(Method)>::Class* target) {
        using C = typename Detail::MethodOf<decltype(Method)>::Class;
        return Action(const_cast<void*>(static_cast<const void*>(target)), &CallMethod<Method, C>);
    }

    template <auto Function>
    requires(!std::is_member_pointer_v<decltype(Function)> &&
             std::is_invocable_v<decltype(Function), Args...>) static Action Of() {
        return Action(nullptr, &CallFunction<Function>);
    }

    void operator()(Args... args) const { _thunk(_target, std::forward<Args>(args)...); }
    explicit operator bool() const { return _thunk != nullptr; }
    bool operator==(const Action& other) const = default;

    void* Target() const { return _target; }

private:
    constexpr Action(void* target, Thunk thunk) : _target(target), _thunk(thunk) {}

    template <auto Method, class C>
    static void CallMethod(void* target, Args... args) {
        (static_cast<C*>(target)->*Method)(std::forward<Args>(args)...);
    }
    template <auto Function>
    static void CallFunction(void*, Args... args) {
        Function(std::forward<Args>(args)...);
    }
    template <class F>
    static void CallLambda(void*, Args... args) {
        F{}(std::forward<Args>(args)...);
    }

    void* _target = nullptr;
    Thunk _thunk = nullptr;
};

} // namespace Game::Core
