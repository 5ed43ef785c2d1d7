#pragma once
// Something that releases what it holds when its owner is done with it. Dispose never frees the
// object itself (see DeferredDelete): a call on it may still be running.
namespace Injection {

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

} // namespace Injection
