#pragma once
// The logic half of a HUD: a plain object created each time its HUD is shown, injected from the
// root context, given its view (a scene component of type T), and dropped when the HUD is hidden.
// It never outlives one showing. The HUD manager drives the base operations:
//
//     Mediate(view); InternalShow();   // view active, then Show()
//     InternalHide(); Unmediate();     // view inactive, then Hide(); then the view is let go
//
// A concrete mediator derives from Mediator<TheView> and implements Show and Hide: subscriptions
// made in Show are removed in Hide with the same handlers.
#include "core/injection/Injectable.h"
#include "platform/base/Assert.h"
#include "ui/hud/IHud.h"

#include <typeindex>
#include <typeinfo>

namespace Game::Core::UI {

template <class T = void>
class Mediator;

template <>
class Mediator<void> : public Injection::Injectable {
public:
    ~Mediator() override = default;
    Mediator(const Mediator&) = delete;
    Mediator& operator=(const Mediator&) = delete;

    // The exact type of the view this mediator drives.
    virtual std::type_index ViewType() const = 0;
    virtual void Mediate(Game::UI::Hud::IHud* view) = 0;
    virtual void Unmediate() = 0;
    virtual void InternalShow() = 0;
    virtual void InternalHide() = 0;

protected:
    Mediator() = default;
};

template <class T>
class Mediator : public Mediator<void> {
public:
    std::type_index ViewType() const override { return typeid(T); }

    // A view of another type is a programmer error; null leaves the mediator without a view.
    void Mediate(Game::UI::Hud::IHud* view) override {
        T* typed = dynamic_cast<T*>(view);
        Engine::Ensure(view == nullptr || typed != nullptr,
                       "Mediator::Mediate(): the view is not of the mediator's type");
        _view = typed;
    }
    void Unmediate() override { _view = nullptr; }
    void InternalShow() override {
        Engine::Ensure(_view != nullptr, "Mediator::InternalShow(): the scene has no view for this mediator");
        _view->SetIsActive(true);
        Show();
    }
    void InternalHide() override {
        Engine::Ensure(_view != nullptr, "Mediator::InternalHide(): the mediator has no view");
        _view->SetIsActive(false);
        Hide();
    }

    T* View() const { return _view; }

protected:
    Mediator() = default;
    // The mediator's own work when its HUD is shown (view active, fields injected) and hidden
    // (view inactive, still referenced).
    virtual void Show() = 0;
    virtual void Hide() = 0;

    T* _view = nullptr;
};

} // namespace Game::Core::UI
