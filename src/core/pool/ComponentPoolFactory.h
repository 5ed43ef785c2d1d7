#pragma once
// A pool of copies of one template object. The scene sets the template, how many copies to make
// in advance (when the pool starts), the parent of handed-out copies and, optionally, a separate
// parent for free ones:
//
//     auto* bullet = _bulletPool->Get<BulletView>();
//     ...
//     _bulletPool->Release(bullet);
#include "core/pool/IComponentPoolFactory.h"
#include "platform/scene/Component.h"

#include <deque>
#include <vector>

namespace Game::UI::Pool {

class ComponentPoolFactory : public Engine::Component, public IComponentPoolFactory {
public:
    ComponentPoolFactory();
    // A copy gets the scene settings, not the copies the original made.
    ComponentPoolFactory(const ComponentPoolFactory& other);
    ~ComponentPoolFactory() override;
    // Scene fields: "Prefab" (a template, "#Name"), "Count", "Content", "PoolStorage".
    static void Describe(Engine::ComponentType<ComponentPoolFactory>& t);

    Engine::GameObject* Prefab() const { return _prefab; }
    void SetPrefab(Engine::GameObject* prefab) { _prefab = prefab; }
    int Count() const { return _count; }
    void SetCount(int count) { _count = count; }
    void SetContent(Engine::Transform* content) { _content = content; }
    Engine::Transform* PoolStorage() const { return _poolStorage; }
    void SetPoolStorage(Engine::Transform* storage) { _poolStorage = storage; }

    Engine::Transform* Content() const override { return _content; }
    int CountInstances() const override { return static_cast<int>(_instances.size()); }
    int CountFree() const { return static_cast<int>(_pool.size()); }

    // Default sibling position: the number of copies handed out.
    Engine::Component* GetByType(const ComponentType& type) override;
    Engine::Component* GetByType(const ComponentType& type, int sublingIndex) override;
    void ReleaseAs(std::type_index key, Engine::Component* component) override;
    void ReleaseAllInstances() override;
    // Takes every copy back and destroys the free ones.
    void Dispose() override;

    // Makes free copies until `total` exist, handed out and free together, so later requests up to
    // that many copy nothing.
    void Reserve(int total);

    // Warm-up: `Count` copies made and put back, unless something was taken already.
    void Start() override;
    void RemapReferences(const Engine::ReferenceMap& map) override;

private:
    Engine::GameObject* _prefab = nullptr;
    int _count = 0;
    Engine::Transform* _content = nullptr;
    Engine::Transform* _poolStorage = nullptr;
    std::vector<Engine::GameObject*> _instances; // handed out, in the order they were
    std::deque<Engine::GameObject*> _pool;       // free, oldest release first
};

} // namespace Game::UI::Pool
