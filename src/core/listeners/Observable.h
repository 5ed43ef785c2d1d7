#pragma once
// An object that tells its observers when it has been changed: the saved game model is one, and
// the HUD mediators that show progress observe it. Notification is synchronous and tolerates
// observers that add or remove observers while being notified (same slot scheme as OneListener).
#include <cstddef>
#include <vector>

namespace Core {

class Observable;

class IObserver {
public:
    virtual void OnObjectChanged(Observable& observable) = 0;

protected:
    ~IObserver() = default;
};

class IObservable {
public:
    virtual void SetChanged() = 0;
    virtual void AddObserver(IObserver* observer) = 0;
    virtual void RemoveObserver(IObserver* observer) = 0;

protected:
    ~IObservable() = default;
};

class Observable : public IObservable {
public:
    virtual ~Observable() = default;

    // Marks the object changed and notifies every observer before returning.
    void SetChanged() override;
    // An observer already present moves to the end of the order, unless it is the only one.
    void AddObserver(IObserver* observer) override;
    void RemoveObserver(IObserver* observer) override;

    // False until the first SetChanged, then true for good (it is saved with the model).
    bool IsChanged() const { return _isChanged; }
    int ObserverCount() const { return _count; }

protected:
    Observable() = default;
    // A copy has the state but not the observers of the original.
    Observable(const Observable& other) : _isChanged(other._isChanged) {}
    Observable& operator=(const Observable& other) {
        _isChanged = other._isChanged;
        return *this;
    }
    // For a loader restoring a saved object.
    void RestoreIsChanged(bool isChanged) { _isChanged = isChanged; }

private:
    std::size_t IndexOf(const IObserver* observer) const;

    std::vector<IObserver*> _observers; // nullptr is an emptied slot
    int _count = 0;
    bool _isChanged = false;
};

} // namespace Core
